#pragma once
// The look every screen shares: palette, text sizes, and factories for the controls, so the
// kit screens and the arena's canvases are built alike. Layouts are written for the
// 1080 x 1920 reference canvas (portrait phone); sizes are canvas units.
#include <functional>
#include <memory>
#include <string>

#include "core/LocalizedText.h"
#include "platform/engine/Math.h"
#include "platform/ui/TextLayout.h"
#include "scenes/UiArt.h"

class Button;
class GameObject;
class Image;
class OrientationLayout;
class Slider;
class Toggle;
class Text;
class Texture;
class Transform;

namespace UiStyle {

namespace Palette {
inline constexpr Color Ink{1.0f, 1.0f, 1.0f};
inline constexpr Color InkSoft{0.80f, 0.84f, 0.98f};
inline constexpr Color Gold{1.0f, 0.80f, 0.25f};
inline constexpr Color Accent{0.45f, 0.90f, 1.0f};
inline constexpr Color Shadow{0.05f, 0.02f, 0.12f, 0.65f};
inline constexpr Color Dim{0.02f, 0.01f, 0.06f, 0.72f};
inline constexpr Color CardTop{0.20f, 0.17f, 0.42f};
inline constexpr Color CardBottom{0.12f, 0.09f, 0.28f};
inline constexpr Color CardBorder{0.55f, 0.45f, 0.95f};
inline constexpr Color Track{0.06f, 0.05f, 0.16f};
}  // namespace Palette

namespace FontSize {
inline constexpr int Title = 150;
inline constexpr int Heading = 76;
inline constexpr int Button = 64;
inline constexpr int Body = 48;
inline constexpr int Caption = 36;
}  // namespace FontSize

enum class ButtonKind { Primary, Secondary, Reward, Danger, Neutral };

// Where a control sits: anchored to a point of its parent (0..1, y up), offset from it,
// with a size; the pivot defaults to the anchor, so (1, 1) with offset (-40, -40) sits
// 40 units inside the top-right corner.
struct Box {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset{0, 0};
  Vector2 size{100, 100};
};

// How a label reads. Fields not named keep these defaults:
//   MakeLabel(parent, "Price", "0", box, {.size = 34, .color = Palette::Gold, .bold = true});
struct TextStyle {
  int size = FontSize::Body;
  Color color = Palette::Ink;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};

// How a button looks: its kind, an optional icon and an optional second line.
struct ButtonStyle {
  ButtonKind kind = ButtonKind::Primary;
  std::shared_ptr<Texture> icon = nullptr;
  Words caption = {};
};

// A screen-space canvas scaled from the reference resolution.
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An empty laid-out object.
GameObject* MakeNode(Transform* parent, const std::string& name, const Box& box);
// An object that fills its parent.
GameObject* MakeFill(Transform* parent, const std::string& name);
Image* MakeImage(Transform* parent, const std::string& name, const Box& box, std::shared_ptr<Texture> sprite,
                 Color color = Color::white());
// Labels, titles, buttons and headings take their words as a key of the text tables
// (Say("pause.title")), so they follow the player's language, or as they are (AsIs("0")).
Text* MakeLabel(Transform* parent, const std::string& name, const Words& text, const Box& box,
                const TextStyle& style = {});
// A bold one-line label with a soft drop shadow (titles), shrunk to fit its box. Returns the
// front text; the object of that name holds it, its shadow sits behind. The style's
// alignment and bold flag are not used.
Text* MakeTitle(Transform* parent, const std::string& name, const Words& text, const Box& box, const TextStyle& style);
// The coin balance in a gold-rimmed pill ("CoinPanel"): a coin on the left and the
// number ("Coins", returned) on the right.
Text* MakeCoinPill(Transform* parent, const Box& box);
// The full-screen night backdrop.
Image* MakeBackdrop(Transform* parent);

// A rounded button with a label, the style's icon left of it and its caption below.
// Its label object is "Label", the second line "Caption", the icon "Icon".
Button* MakeButton(Transform* parent, const std::string& name, const Words& label, const Box& box,
                   const ButtonStyle& style = {});
// A round button showing the style's icon ("Icon"), with its caption below it.
Button* MakeIconButton(Transform* parent, const std::string& name, const Box& box, const ButtonStyle& style);
// A 0..1 slider: a pill track, a fill from the left and a round handle.
Slider* MakeSlider(Transform* parent, const std::string& name, const Box& box);
// An on/off switch: a pill track, lit when on ("On"), with a round handle that slides to the
// right when on. It starts off.
Toggle* MakeSwitch(Transform* parent, const std::string& name, const Box& box);
// A modal panel: a dimmed full-screen layer that takes every touch, holding a card of
// `cardSize` centred on it ("Card") with a heading and an optional second heading line.
// Returns the root, which is what is shown and hidden.
GameObject* MakeModal(Transform* parent, const std::string& name, Vector2 cardSize, const Words& heading,
                      const Words& subheading = {});

// On wide screens (landscape windows), `control` takes `wide` instead of the box it was
// laid out with, scaled by `scale`.
OrientationLayout* OnWideScreens(GameObject* control, const Box& wide, float scale = 1);
// A title made by MakeTitle placed at `wide` on wide screens, its shadow with it, both shrunk
// with the canvas (OrientationLayout::fitToCanvas).
void TitleOnWideScreens(Text* title, const Box& wide);

// The look of a button kind (also for panels that echo a button).
UiArt::PanelLook ButtonLook(ButtonKind kind);

}  // namespace UiStyle
