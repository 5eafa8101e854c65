/*
 * Builds the shared controls as trees of game objects: an object is created under its parent,
 * given an anchored or stretched rectangle, then given its image, text or control component.
 * Larger controls are assembled from the smaller factories, so one setting there, such as images
 * ignoring presses, reaches them unless they override it. Sizes inside a control are mostly
 * fractions of the box it is given, and panel pictures are requested at the size they are laid out
 * at. Child names matter, because a title's shadow is later found again by name. Wide-screen
 * placement is a second step that reads the finished portrait layout, so it has to follow the
 * factory call.
 */
#include "scenes/UiStyle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace UiStyle {
namespace {

// A null parent is allowed and leaves the new object at the root.
GameObject* Child(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

// Both anchors are set to the same point, so the rectangle does not stretch with its parent and
// sizeDelta is its full size. The pivot is that point too, so the offset runs from a point of the
// parent to the matching point of the object.
void Lay(GameObject* go, const Box& box) {
  RectTransform* rect = go->AddComponent<RectTransform>();
  rect->SetAnchors(box.anchor, box.anchor);
  rect->pivot = box.anchor;
  rect->sizeDelta = box.size;
  rect->SetAnchoredPosition(box.offset);
}

// Pressed buttons darken a little, disabled ones grey out.
void Tint(Button* button) {
  button->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1};
  button->colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.6f};
}

// Shrinks a one-line label in steps of 2 until it fits its width, stopping at 20. A text's
// width grows about in proportion to its size, so one measure gives a near guess and only
// the sizes next to it are measured (each size measured opens its fonts at that size).
void FitToWidth(Text* label, float width) {
  const int start = label->fontSize;
  const float measured = label->preferredWidth();
  if (start <= 20 || measured <= width) return;
  // Steps of 2 keep the parity of the starting size, so an even start bottoms out at 20 and an odd
  // one at 19: 76 - 2 * 28 = 20, but 23 - 2 * 2 = 19.
  const int lowest = start - 2 * ((start - 19) / 2);  // the first step at 20 or below
  // Each probe leaves the label at the size it tried, whether or not that size fits.
  auto fits = [&](int size) {
    label->fontSize = size;
    return label->preferredWidth() <= width;
  };
  const int guess = static_cast<int>(static_cast<float>(start) * width / measured);
  // The step count is rounded up so the first try lies at or below the guess, and is at least one
  // because the starting size is known to be too wide. For size 76 measuring 950 in a width of 800
  // the guess is 64, giving six steps and a first try of 64. The loops then climb while the next
  // size up still fits, or descend while the current one does not.
  int size = std::max(lowest, start - 2 * std::max(1, (start - guess + 1) / 2));
  while (size + 2 < start && fits(size + 2)) size += 2;
  while (size > 20 && !fits(size)) size -= 2;
  // Needed when the search ends at the floor: that size is accepted without a probe, so the label
  // may still hold a larger size that was rejected.
  label->fontSize = size;
}

}  // namespace

// Neutral leaves the switch and shares the final return, so a kind added without a case of its own
// also gets the neutral look. The radius of 60 suits tall buttons; MakeButton lowers it for short
// ones.
UiArt::PanelLook ButtonLook(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return {{1.0f, 0.66f, 0.22f}, {0.93f, 0.36f, 0.12f}, {1.0f, 0.9f, 0.6f}, 6, 60, true};
    case ButtonKind::Secondary:
      return {{0.25f, 0.78f, 0.95f}, {0.16f, 0.42f, 0.86f}, {0.7f, 0.95f, 1.0f}, 6, 60, true};
    case ButtonKind::Reward:
      return {{0.45f, 0.9f, 0.35f}, {0.12f, 0.62f, 0.3f}, {0.8f, 1.0f, 0.7f}, 6, 60, true};
    case ButtonKind::Danger:
      return {{0.98f, 0.36f, 0.42f}, {0.76f, 0.12f, 0.3f}, {1.0f, 0.75f, 0.78f}, 6, 60, true};
    case ButtonKind::Neutral:
      break;
  }
  return {{0.36f, 0.32f, 0.6f}, {0.24f, 0.2f, 0.45f}, {0.62f, 0.56f, 0.95f}, 5, 60, true};
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  // Halfway between following the width and following the height, so neither side alone decides
  // the scale.
  scaler->matchWidthOrHeight = 0.5f;
  return go;
}

GameObject* MakeNode(Transform* parent, const std::string& name, const Box& box) {
  GameObject* go = Child(parent, name);
  Lay(go, box);
  return go;
}

// The portrait placement is copied from the control as it stands at this call, including its
// scale, so position and size it first. Only anchorMin and the x scale are read, which assumes a
// point anchor, as MakeNode sets, and a uniform scale. Returns null when the control has no
// RectTransform.
OrientationLayout* OnWideScreens(GameObject* control, const Box& wide, float scale) {
  auto* rect = control->GetComponent<RectTransform>();
  if (!rect) return nullptr;
  auto layout = control->AddComponent<OrientationLayout>();
  layout->portrait = {rect->anchorMin, rect->anchoredPosition(), rect->sizeDelta, control->transform()->localScale().x};
  layout->landscape = {wide.anchor, wide.offset, wide.size, scale};
  return layout;
}

// Works only on a title that still has its name and its parent, since the shadow is looked up
// among the siblings as the title's name plus "Shadow" and used without a null check.
void TitleOnWideScreens(Text* title, const Box& wide) {
  GameObject* front = title->gameObject();
  Transform* shadow = front->transform()->parent()->Find(front->name() + "Shadow");
  // Taken from the current positions, so the shadow keeps the same distance in the wide layout. A
  // title made at size 150 has a drop of (4.5, -9).
  const Vector2 drop = shadow->gameObject()->GetComponent<RectTransform>()->anchoredPosition() -
                       front->GetComponent<RectTransform>()->anchoredPosition();
  OnWideScreens(front, wide)->fitToCanvas = OrientationLayout::Fit::Always;
  OnWideScreens(shadow->gameObject(), {wide.anchor, wide.offset + drop, wide.size})->fitToCanvas =
      OrientationLayout::Fit::Always;
}

GameObject* MakeFill(Transform* parent, const std::string& name) {
  GameObject* go = Child(parent, name);
  go->AddComponent<RectTransform>()->StretchToParent();
  return go;
}

Image* MakeImage(Transform* parent, const std::string& name, const Box& box, std::shared_ptr<Texture> sprite,
                 Color color) {
  Image* image = MakeNode(parent, name, box)->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  // Decorative by default, so an icon laid over a button does not take its press. Callers that
  // want touches, such as the slider track, switch it back on.
  image->raycastTarget = false;
  return image;
}

Text* MakeLabel(Transform* parent, const std::string& name, const Words& text, const Box& box, const TextStyle& style) {
  Text* label = MakeNode(parent, name, box)->AddComponent<Text>();
  label->fontSize = style.size;
  label->color = style.color;
  label->alignment = style.alignment;
  label->fontStyle = style.bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
  // Lines wrap at the box's width but may run past its height, so a long translation grows taller
  // instead of being cut off.
  label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  label->verticalOverflow = Text::VerticalWrapMode::Overflow;
  label->raycastTarget = false;
  LocalizedText::Show(label, text);
  return label;
}

Text* MakeTitle(Transform* parent, const std::string& name, const Words& text, const Box& box, const TextStyle& style) {
  const int fontSize = style.size;
  // Six percent of the font size, but at least 4 units so small titles still show a shadow: size
  // 150 gives 9, while size 60 would give 3.6 and gets 4. It is worked out once from the requested
  // size and does not follow later shrinking.
  float drop = std::max(4.0f, fontSize * 0.06f);
  Box shadowBox = box;
  shadowBox.offset = box.offset + Vector2{drop * 0.5f, -drop};
  // Titles stay on one line and may run past their box rather than wrap.
  Text* shadow = MakeLabel(parent, name + "Shadow", AsIs(""), shadowBox,
                           {.size = fontSize, .color = Palette::Shadow, .bold = true});
  shadow->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  Text* front = MakeLabel(parent, name, AsIs(""), box, {.size = fontSize, .color = style.color, .bold = true});
  front->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // Fitted again at every change of language, from the size it was made at.
  LocalizedText::Show(front, text,
                      [front = Ref<Text>(front), shadow = Ref<Text>(shadow), fontSize, width = box.size.x] {
                        // The callback outlives this function and can run after either text has
                        // been destroyed, hence the weak references and this check.
                        if (!front || !shadow) return;
                        // FitToWidth only ever shrinks, so without this reset one long translation
                        // would leave the title small in every language shown after it.
                        front->fontSize = fontSize;
                        FitToWidth(front.get(), width);
                        // The shadow starts empty and gets its words only here. It copies the
                        // fitted size rather than being measured itself, so the two texts always
                        // match.
                        shadow->text = front->text;
                        shadow->fontSize = front->fontSize;
                      });
  return front;
}

// Everything scales with the pill's height, and the width must exceed 1.1 heights to leave room
// for the number. At height 100 the coin spans 8 to 94 from the left, and the number is
// right-aligned, ending 22 from the right edge at font size 48. The label starts as a literal "0"
// for the caller to overwrite.
Text* MakeCoinPill(Transform* parent, const Box& box) {
  GameObject* pill = MakeNode(parent, "CoinPanel", box);
  Image* face = pill->AddComponent<Image>();
  const float h = box.size.y;
  face->sprite =
      UiArt::Panel(box.size.x, h, {{0.1f, 0.08f, 0.25f, 0.88f}, {0.06f, 0.05f, 0.16f, 0.88f}, Palette::Gold, 4, h / 2});
  face->raycastTarget = false;
  MakeImage(pill->transform(), "CoinIcon", {{0, 0.5f}, {h * 0.08f, 0}, {h * 0.86f, h * 0.86f}}, UiArt::Coin());
  return MakeLabel(pill->transform(), "Coins", AsIs("0"),
                   {{1, 0.5f}, {-h * 0.22f, 0}, {box.size.x - h * 1.1f, h * 0.86f}},
                   {.size = static_cast<int>(h * 0.48f),
                    .color = Palette::Gold,
                    .alignment = TextAnchor::MiddleRight,
                    .bold = true});
}

Image* MakeBackdrop(Transform* parent) {
  Image* image = MakeFill(parent, "Backdrop")->AddComponent<Image>();
  image->sprite = UiArt::Backdrop();
  image->raycastTarget = false;
  return image;
}

Button* MakeButton(Transform* parent, const std::string& name, const Words& label, const Box& box,
                   const ButtonStyle& style) {
  const Words& caption = style.caption;
  std::shared_ptr<Texture> icon = style.icon;
  GameObject* go = MakeNode(parent, name, box);
  Image* face = go->AddComponent<Image>();
  UiArt::PanelLook look = ButtonLook(style.kind);
  // Corners cannot be rounder than half the height: a button 100 high gets 50, and from 120
  // upwards the full 60 stays.
  look.radius = std::min(look.radius, box.size.y * 0.5f);
  face->sprite = UiArt::Panel(box.size.x, box.size.y, look);
  Button* button = go->AddComponent<Button>();
  button->targetGraphic = face;
  Tint(button);

  float h = box.size.y;
  float iconSize = icon ? h * 0.56f : 0;
  // The right edge of the icon, or 0 without one. It must be computed before the icon pointer is
  // moved away below, which leaves that pointer empty.
  float textLeft = icon ? h * 0.3f + iconSize : 0;
  if (icon) {
    MakeImage(go->transform(), "Icon", {{0, 0.5f}, {h * 0.3f, 0}, {iconSize, iconSize}}, std::move(icon));
  }
  float labelHeight = caption.empty() ? h : h * 0.62f;
  // Shifting the centre by half of textLeft centres the words in the space right of the icon. For
  // a 600 x 160 button the icon ends at 137.6 and the label runs from 161.6 to 576, a gap of 24 on
  // both sides.
  Box labelBox{
      {0.5f, 1}, {textLeft * 0.5f, caption.empty() ? 0 : -h * 0.06f}, {box.size.x - textLeft - h * 0.3f, labelHeight}};
  // Tall buttons get larger words, but never above 42% of the height: 160 high gives 64, 170 gives
  // 71 and 200 gives 80. MakeTitle may shrink this further to fit the width.
  int labelSize = static_cast<int>(std::min<float>(FontSize::Button * (h >= 170 ? 1.25f : 1.0f), h * 0.42f));
  MakeTitle(go->transform(), "Label", label, labelBox, {.size = labelSize});
  if (!caption.empty()) {
    Box captionBox{{0.5f, 0}, {textLeft * 0.5f, h * 0.1f}, {box.size.x - textLeft - h * 0.3f, h * 0.32f}};
    MakeLabel(go->transform(), "Caption", caption, captionBox,
              {.size = static_cast<int>(h * 0.2f), .color = {1, 1, 1, 0.88f}});
  }
  return button;
}

Button* MakeIconButton(Transform* parent, const std::string& name, const Box& box, const ButtonStyle& style) {
  GameObject* go = MakeNode(parent, name, box);
  Image* face = go->AddComponent<Image>();
  // The badge is sized from the width alone, so the box is expected to be square.
  face->sprite = UiArt::Badge(box.size.x, ButtonLook(style.kind));
  Button* button = go->AddComponent<Button>();
  button->targetGraphic = face;
  Tint(button);
  float s = box.size.x * 0.62f;
  MakeImage(go->transform(), "Icon", {{0.5f, 0.5f}, {0, 0}, {s, s}}, style.icon);
  if (!style.caption.empty()) {
    // On a plate of its own: under a round button lies whatever the screen shows there (the
    // bright table), against which a light caption alone reads poorly.
    const Vector2 plate{box.size.x + 70, 46};
    // The plate's pivot is its bottom edge, so it spans from 54 to 8 units below the button,
    // outside the button's own box. Leave that room free in the layout.
    MakeImage(go->transform(), "CaptionPlate", {{0.5f, 0}, {0, -54}, plate},
              UiArt::Panel(plate.x, plate.y,
                           {{0.05f, 0.03f, 0.14f, 0.82f}, {0.05f, 0.03f, 0.14f, 0.82f}, Color::clear(), 0, 23}))
        ->raycastTarget = false;
    // Slightly larger than the plate but centred on the same point, 31 units below the button, so
    // the words sit in the middle of it.
    MakeLabel(go->transform(), "Caption", style.caption, {{0.5f, 0}, {0, -56}, {box.size.x + 90, 50}},
              {.size = FontSize::Caption, .color = Palette::Ink, .bold = true});
  }
  return button;
}

Slider* MakeSlider(Transform* parent, const std::string& name, const Box& box) {
  GameObject* go = MakeNode(parent, name, box);
  const float h = box.size.y;
  const float trackH = h * 0.42f;
  UiArt::PanelLook trackLook{Palette::Track, {0.14f, 0.12f, 0.3f}, {0.4f, 0.35f, 0.7f}, 3, trackH / 2};
  Image* track = MakeImage(go->transform(), "Background", {{0.5f, 0.5f}, {0, 0}, {box.size.x, trackH}},
                           UiArt::Panel(box.size.x, trackH, trackLook));
  // The track takes the press, so the whole bar is the touch target.
  track->raycastTarget = true;
  const Color fillColour{0.4f, 0.88f, 1.0f};
  const float inset = trackH / 2;
  // The fill has square ends and begins half a track height in, so this disc supplies its rounded
  // left end. At value 0 the disc lies wholly under the knob, so an empty slider shows no stray
  // colour.
  MakeImage(go->transform(), "FillCap", {{0, 0.5f}, {0, 0}, {trackH, trackH}},
            UiArt::Badge(trackH, {fillColour, {0.2f, 0.6f, 0.95f}}));

  GameObject* fillArea = MakeFill(go->transform(), "FillArea");
  auto* areaRect = fillArea->GetComponent<RectTransform>();
  // Trims the area to the track's straight part. For a slider 60 high the track is 25.2, so the
  // sides come in by 12.6 and the top and bottom by 17.4.
  areaRect->SetOffsetMin({inset, (h - trackH) / 2});
  areaRect->SetOffsetMax({-inset, -(h - trackH) / 2});
  GameObject* fill = MakeFill(fillArea->transform(), "Fill");
  Image* fillImage = fill->AddComponent<Image>();
  // Only 8 units wide because the fill's length changes with the value and the picture is
  // stretched to it; rounded corners would be distorted.
  fillImage->sprite = UiArt::Panel(8, trackH, {fillColour, {0.2f, 0.6f, 0.95f}, Color::clear(), 0, 0});
  fillImage->raycastTarget = false;

  GameObject* handleArea = MakeFill(go->transform(), "HandleArea");
  auto* handleAreaRect = handleArea->GetComponent<RectTransform>();
  // The knob travels between its own half-widths from the ends, so it never leaves the track.
  handleAreaRect->SetOffsetMin({h / 2, 0});
  handleAreaRect->SetOffsetMax({-h / 2, 0});
  // The slider stretches the handle over the area's height; its own size adds only width.
  GameObject* handle = MakeNode(handleArea->transform(), "Handle", {{0.5f, 0.5f}, {0, 0}, {h, 0}});
  Image* knob = handle->AddComponent<Image>();
  knob->sprite = UiArt::Badge(h, {{1, 1, 1}, {0.78f, 0.82f, 0.95f}, {0.3f, 0.7f, 1.0f}, 5, 0, true});

  // The fill and the knob travel over different ranges, yet the fill's end stays within the knob's
  // radius of its centre, so the knob covers the square edge. No value is set here; that is left
  // to the caller.
  Slider* slider = go->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  slider->targetGraphic = knob;
  slider->minValue = 0;
  slider->maxValue = 1;
  return slider;
}

Toggle* MakeSwitch(Transform* parent, const std::string& name, const Box& box) {
  GameObject* go = MakeNode(parent, name, box);
  const Vector2 size = box.size;
  const float radius = size.y / 2;
  const UiArt::PanelLook offLook{Palette::Track, {0.14f, 0.12f, 0.3f}, {0.4f, 0.35f, 0.7f}, 3, radius};
  const UiArt::PanelLook onLook{{0.4f, 0.88f, 1.0f}, {0.2f, 0.6f, 0.95f}, {0.6f, 0.95f, 1.0f}, 3, radius};
  Image* track =
      MakeImage(go->transform(), "Background", {{0.5f, 0.5f}, {0, 0}, size}, UiArt::Panel(size.x, size.y, offLook));
  // The whole switch takes the press.
  track->raycastTarget = true;
  // Lies exactly over the unlit track and hides it when shown, so switching means showing or
  // hiding this one object.
  Image* lit = MakeImage(go->transform(), "On", {{0.5f, 0.5f}, {0, 0}, size}, UiArt::Panel(size.x, size.y, onLook));
  lit->raycastTarget = false;

  GameObject* handleArea = MakeFill(go->transform(), "HandleArea");
  auto* areaRect = handleArea->GetComponent<RectTransform>();
  // The same margin on all four sides makes the area's height equal to the knob's. A 140 x 70
  // switch has a margin of 7 and a knob of 56, resting from 7 to 63 when off.
  const float inset = size.y * 0.1f;
  areaRect->SetOffsetMin({inset, inset});
  areaRect->SetOffsetMax({-inset, -inset});
  const float knobSize = size.y - 2 * inset;
  GameObject* handle = MakeNode(handleArea->transform(), "Handle", {{0, 0.5f}, {0, 0}, {knobSize, knobSize}});
  Image* knob = handle->AddComponent<Image>();
  knob->sprite = UiArt::Badge(knobSize, {{1, 1, 1}, {0.78f, 0.82f, 0.95f}, {0.3f, 0.7f, 1.0f}, 4, 0, true});
  knob->raycastTarget = false;

  Toggle* toggle = go->AddComponent<Toggle>();
  toggle->handleRect = handle->GetComponent<RectTransform>();
  toggle->onGraphic = lit->gameObject();
  toggle->targetGraphic = knob;
  // Comes after the handle and lit graphic are assigned, so the off state can be applied to them,
  // and raises no change event.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

// The card is not returned; callers reach it as the root's child "Card" to add their content. The
// root is not hidden here.
GameObject* MakeModal(Transform* parent, const std::string& name, Vector2 cardSize, const Words& heading,
                      const Words& subheading) {
  GameObject* root = MakeFill(parent, name);
  Image* dim = root->AddComponent<Image>();
  dim->color = Palette::Dim;
  dim->raycastTarget = true;  // touches behind an open panel go nowhere

  GameObject* card = MakeNode(root->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, cardSize});
  Image* face = card->AddComponent<Image>();
  face->sprite =
      UiArt::Panel(cardSize.x, cardSize.y, {Palette::CardTop, Palette::CardBottom, Palette::CardBorder, 6, 56});
  // With a subheading the heading moves up 10 units. Its box then spans 50 to 170 below the card's
  // top and the subheading follows directly from 170 to 240; alone, the heading spans 60 to 180.
  // Content added to the card should start below that.
  float top = subheading.empty() ? -90 : -80;
  MakeTitle(card->transform(), "Heading", heading, {{0.5f, 1}, {0, top + 30}, {cardSize.x - 120, 120}},
            {.size = FontSize::Heading, .color = Palette::Gold});
  if (!subheading.empty()) {
    MakeLabel(card->transform(), "Subheading", subheading, {{0.5f, 1}, {0, top - 90}, {cardSize.x - 120, 70}},
              {.size = FontSize::Body, .color = Palette::InkSoft});
  }
  return root;
}

}  // namespace UiStyle
