/*
 * Assembles the match canvas in one pass and returns an ArenaHud of plain pointers into it. The
 * order of building matters: later siblings lie over earlier ones, so the clear touch panel comes
 * first, the marks over the table follow, and the result card is moved up before the pause and
 * settings panels are added. Behaviours on the canvas itself (PlayerTag, RivalArrows,
 * KnockOutPopup, SteerHint, MatchPause) are handed the pieces they work on, which start hidden.
 * Steering touches reach one PlayerEvent, which is given the ring and knob and is also passed to
 * the hint.
 */
#include "scenes/ArenaHud.h"

#include <cmath>
#include <functional>
#include <string>

#include "arena/KnockOutPopup.h"
#include "arena/MatchPause.h"
#include "arena/PlayerEvent.h"
#include "arena/PlayerTag.h"
#include "arena/RB_AIManager.h"
#include "arena/RivalArrows.h"
#include "arena/SteerHint.h"
#include "arena/SteerWayText.h"
#include "arena/WinCelebration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaArt.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/ControlBinding.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiArt.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"
#include "sounds/SoundBank.h"

namespace {
// Keeps a drop shadow saying what its label says: the counters change as the match goes.
class EchoText : public Behaviour {
 public:
  // The label to copy. While it is empty the shadow keeps the text it has.
  Ref<Text> source;
  // Runs after the frame's Updates, so a number changed in an Update reaches its shadow before
  // that frame is drawn. The text is assigned only when it differs, which spares an unchanged
  // label a needless write each frame.
  void LateUpdate() override {
    auto* own = GetComponent<Text>();
    if (source && own && own->text != source->text) own->text = source->text;
  }
};

// A counter of the match in a pill at a top corner: a caption and a large number.
Text* HudCounter(Transform* parent, const std::string& name, const std::string& valueName, const Words& caption,
                 Vector2 corner, Color accent) {
  using namespace UiStyle;
  // The corner radius of 66 passed to the panel below is half this height of 132, which makes the
  // ends full half circles. Change the two together.
  const Vector2 size{400, 132};
  // The sideways offset points inward from whichever side the corner is on: corner {1, 1} gives
  // -30, corner {0, 1} gives +30.
  GameObject* pill = MakeNode(parent, name, {corner, {corner.x > 0.5f ? -30.0f : 30.0f, -36}, size});
  Image* face = pill->AddComponent<Image>();
  face->sprite =
      UiArt::Panel(size.x, size.y, {{0.1f, 0.08f, 0.25f, 0.86f}, {0.06f, 0.05f, 0.16f, 0.86f}, accent, 4, 66});
  face->raycastTarget = false;
  MakeLabel(pill->transform(), "Caption", caption, {{0, 0.5f}, {40, 0}, {200, 90}},
            {.size = FontSize::Body, .color = accent, .alignment = TextAnchor::MiddleLeft, .bold = true});
  // Made before the value so that it lies behind it, and set 4 right and 4 down of it. Both start
  // at "0"; from then on EchoText keeps them equal, so callers write to the value alone.
  Text* shadow = MakeLabel(pill->transform(), valueName + "Shadow", AsIs("0"), {{1, 0.5f}, {-36, -4}, {170, 110}},
                           {.size = 76, .color = Palette::Shadow, .alignment = TextAnchor::MiddleRight, .bold = true});
  Text* value = MakeLabel(pill->transform(), valueName, AsIs("0"), {{1, 0.5f}, {-40, 0}, {170, 110}},
                          {.size = 76, .alignment = TextAnchor::MiddleRight, .bold = true});
  shadow->gameObject()->AddComponent<EchoText>()->source = value;
  // The caller gets the number, not the pill. The number is a direct child of the pill, and
  // BuildArenaHud relies on that when it takes the label's parent as the knock-out counter.
  return value;
}

// Marks and texts over the table let touches through to the steering panel under them.
void LetTouchesThrough(GameObject* root) {
  // The true takes in inactive children as well. It is needed because the marks passed in have
  // already been switched off by the time this runs.
  for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(true)) graphic->raycastTarget = false;
}

// The arrow of an off-screen rival, drawn pointing `way` eighths of a turn anticlockwise
// from up: a white dart, tinted by the image's colour.
std::shared_ptr<Texture> ArrowSprite(int way) {
  constexpr int kSize = 64;
  PixelImage picture(kSize, kSize);
  // The angle grows anticlockwise from up: way 0 gives up = (0, 1), way 2 gives a = PI/2 and up =
  // (-1, 0), a dart pointing left.
  const float a = static_cast<float>(way) * Mathf::PI / 4;
  const Vector2 up{-std::sin(a), std::cos(a)};
  // The direction a quarter turn clockwise from up. Every pixel is measured along these two axes,
  // so the same shape formula serves all eight directions and no finished picture is rotated.
  const Vector2 side{up.y, -up.x};
  for (int y = 0; y < kSize; ++y) {
    // Each pixel is sampled at its centre and mapped to -1..1: column 0 of 64 gives x = -0.984,
    // and row 0, the top one, gives y = 0.984.
    for (int x = 0; x < kSize; ++x) {
      // Picture rows go down; the dart's frame has y up.
      Vector2 p{(static_cast<float>(x) + 0.5f) / kSize * 2 - 1, 1 - (static_cast<float>(y) + 0.5f) / kSize * 2};
      float along = p.x * up.x + p.y * up.y;  // -1 tail .. 1 tip
      float across = std::fabs(p.x * side.x + p.y * side.y);
      // Zero at along = 0.9, the tip, and growing towards the tail: at along = 0 the dart reaches
      // 0.495 to each side.
      float halfWidth = (0.9f - along) * 0.55f;                    // widening from the tip
      float notch = along < -0.45f ? (-0.45f - along) * 1.6f : 0;  // the tail's cut
      // Roughly the distance to the nearest border, positive inside the dart. On the axis at along
      // = 0 it is min(0.495, 0.8, 0.9) = 0.495, so there the slanted sides are the nearest.
      float edge = std::min({halfWidth - across, along + 0.8f - notch, 0.9f - along});
      // A pixel is 2/64 wide in this frame, so edge * 32 is the distance in pixels. Clamping it
      // fades the border over about one pixel instead of leaving steps.
      float cover = Mathf::Clamp01(edge * kSize / 2);
      if (cover <= 0) continue;
      // A dark rim keeps the dart readable on any table skin.
      float inner = Mathf::Clamp01((edge - 0.12f) * kSize / 2);
      // The colour turns from the dark rim to white about 0.12 * 32 = 3.8 pixels in from the
      // border. The white middle is what takes on the image's tint; the rim stays dark under it.
      Color c = Color::Lerp({0.05f, 0.03f, 0.12f}, Color::white(), inner);
      picture.Set(x, y, {c.r, c.g, c.b, cover});
    }
  }
  return picture.ToTexture();
}

// `pause` must already exist, since the three buttons are bound to its methods here. The panel
// comes back switched off, and the caller hands it to `pause` as its Panel.
GameObject* BuildPausePanel(Transform* parent, MatchPause* pause) {
  using namespace UiStyle;
  GameObject* panel = MakeModal(parent, "PausePanel", {760, 900}, Say("pause.title"));
  // Found by name: the buttons belong on the card inside the modal, so this has to match the name
  // MakeModal gives it.
  Transform* card = panel->transform()->Find("Card");
  // The three buttons are 150 high and placed 180 apart (-300, -480, -660), which leaves 30
  // between them. A further button should keep that step, and the card's height has to allow for
  // it.
  Button* resume = MakeButton(card, "ResumeButton", Say("common.resume"), {{0.5f, 1}, {0, -300}, {600, 150}},
                              {.icon = UiArt::IconSprite(UiArt::Icon::Play)});
  resume->isMain = true;
  BindTo(resume->onClick, pause, &MatchPause::Resume);
  Button* settings = MakeButton(card, "SettingsButton", Say("common.settings"), {{0.5f, 1}, {0, -480}, {600, 150}},
                                {.kind = ButtonKind::Secondary, .icon = UiArt::IconSprite(UiArt::Icon::Gear)});
  BindTo(settings->onClick, pause, &MatchPause::OpenSettings);
  Button* menu = MakeButton(card, "MenuButton", Say("common.menu"), {{0.5f, 1}, {0, -660}, {600, 150}},
                            {.kind = ButtonKind::Neutral, .icon = UiArt::IconSprite(UiArt::Icon::Door)});
  BindTo(menu->onClick, pause, &MatchPause::BackToMenu);
  panel->SetActive(false);
  return panel;
}

// The hint of the first seconds: a hand swinging across, and what to do.
GameObject* BuildSteerHint(Transform* parent, SteerHint* hint) {
  using namespace UiStyle;
  GameObject* root = MakeNode(parent, "SteerHint", {{0.5f, 0.5f}, {0, -330}, {900, 420}});
  // On wide screens the hint moves from below the middle to the bottom edge, at three quarters of
  // its size.
  OnWideScreens(root, {{0.5f, 0}, {0, 30}, {900, 420}}, 0.75f);
  Image* face = root->AddComponent<Image>();
  face->sprite =
      UiArt::Panel(900, 420, {{0.1f, 0.08f, 0.25f, 0.82f}, {0.06f, 0.05f, 0.16f, 0.82f}, Palette::Accent, 4, 60});
  face->raycastTarget = false;
  // The track the finger follows, and the hand on it.
  MakeImage(root->transform(), "Track", {{0.5f, 1}, {0, -120}, {440, 12}},
            UiArt::Panel(440, 12, {{1, 1, 1, 0.35f}, {1, 1, 1, 0.35f}, Color::clear(), 0, 6}))
      ->raycastTarget = false;
  GameObject* hand = MakeNode(root->transform(), "Hand", {{0.5f, 1}, {0, -120}, {150, 150}});
  Image* handImage = hand->AddComponent<Image>();
  handImage->sprite = UiArt::IconSprite(UiArt::Icon::Drag, 150);
  handImage->raycastTarget = false;
  Text* label = MakeLabel(root->transform(), "Text", Say("steer.drag"), {{0.5f, 0}, {0, 90}, {860, 130}},
                          {.size = FontSize::Body + 6, .bold = true});
  // The label is made with the first of these keys; the other two are wordings for other ways to
  // steer. All three have to fit the same 860 wide label.
  SteerWayText* way = root->AddComponent<SteerWayText>();
  way->Label = label;
  way->Keys = {"steer.drag", "steer.keys", "steer.stick"};
  // SteerHint sits on the canvas and not on this root, so switching the root off does not switch
  // off the behaviour that has to show it.
  hint->Hint = root;
  hint->Hand = hand->transform();
  root->SetActive(false);
  return root;
}

// The floating ring under the finger: a ring and a knob.
GameObject* BuildSteeringRing(Transform* parent, PlayerEvent* steering) {
  using namespace UiStyle;
  constexpr float kRing = 240;
  GameObject* ring = MakeNode(parent, "SteeringRing", {{0.5f, 0.5f}, {0, 0}, {kRing, kRing}});
  Image* face = ring->AddComponent<Image>();
  face->sprite = UiArt::Badge(kRing, {{1, 1, 1, 0.10f}, {1, 1, 1, 0.04f}, {1, 1, 1, 0.75f}, 8, 0});
  face->raycastTarget = false;
  // The knob is a child centred on the ring, so it travels with the ring and its own position is
  // its offset from the ring's centre.
  GameObject* knob = MakeNode(ring->transform(), "Knob", {{0.5f, 0.5f}, {0, 0}, {100, 100}});
  Image* knobFace = knob->AddComponent<Image>();
  knobFace->sprite =
      UiArt::Badge(100, {{0.45f, 0.9f, 1, 0.55f}, {0.2f, 0.6f, 0.9f, 0.55f}, {1, 1, 1, 0.8f}, 5, 0, true});
  knobFace->raycastTarget = false;
  // The steering panel is given both parts, but they are not its children: the ring is built
  // later, on the canvas, and so is drawn over what was made before it.
  steering->Ring = ring;
  steering->Knob = knob->transform();
  ring->SetActive(false);
  return ring;
}

}  // namespace

ArenaHud BuildArenaHud() {
  ArenaHud hud;
  GameObject* game = UiStyle::MakeCanvas("GameCanvas", 1);
  Transform* g = game->transform();
  // Made first, so it lies under everything else on the canvas: buttons made later get their
  // touches before it does, and what they leave free steers.
  GameObject* touch = UiStyle::MakeFill(g, "TouchPanel");
  // Invisible but needed: touches are caught by graphics, so without an image the panel would
  // receive none.
  touch->AddComponent<Image>()->color = Color::clear();
  PlayerEvent* steering = touch->AddComponent<PlayerEvent>();

  namespace Palette = UiStyle::Palette;
  GameObject* bar = UiStyle::MakeFill(g, "TopBar");
  Text* pockets =
      HudCounter(bar->transform(), "KnockOuts", "PocketsText", Say("arena.knockOuts"), {0, 1}, Palette::Gold);
  Text* left = HudCounter(bar->transform(), "TopsLeft", "BallsLeft", Say("arena.rivalsLeft"), {1, 1}, Palette::Accent);
  // It does nothing yet. Its click is bound near the end, once MatchPause has been added.
  Button* pauseButton =
      UiStyle::MakeIconButton(bar->transform(), "PauseButton", {{0.5f, 1}, {0, -36}, {132, 132}},
                              {.kind = UiStyle::ButtonKind::Secondary, .icon = UiArt::IconSprite(UiArt::Icon::Pause)});

  // The countdown sits above the player's top, which the camera keeps in the middle.
  GameObject* counter = UiStyle::MakeNode(g, "Counter", {{0.5f, 0.5f}, {0, 330}, {400, 400}});
  UiStyle::MakeImage(
      counter->transform(), "Badge", {{0.5f, 0.5f}, {0, 0}, {360, 360}},
      UiArt::Badge(360, {{0.2f, 0.17f, 0.42f, 0.8f}, {0.12f, 0.09f, 0.28f, 0.8f}, Palette::Gold, 10, 0, true}));
  Text* countShadow =
      UiStyle::MakeLabel(counter->transform(), "CountDownShadow", AsIs("3"), {{0.5f, 0.5f}, {8, -14}, {400, 400}},
                         {.size = 230, .color = Palette::Shadow, .bold = true});
  Text* countDown = UiStyle::MakeLabel(counter->transform(), "CountDown", AsIs("3"), {{0.5f, 0.5f}, {0, 0}, {400, 400}},
                                       {.size = 230, .color = Palette::Gold, .bold = true});
  // Only the countdown label needs to be written as the count runs; the shadow follows it, as in
  // the counters.
  countShadow->gameObject()->AddComponent<EchoText>()->source = countDown;
  UiStyle::OnWideScreens(counter, {{0.5f, 0.5f}, {0, 60}, {400, 400}}, 0.7f);
  counter->SetActive(false);

  GameObject* log = UiStyle::MakeNode(g, "Log", {{0.5f, 1}, {0, -200}, {920, 150}});
  Image* logFace = log->AddComponent<Image>();
  logFace->sprite =
      UiArt::Panel(920, 150, {{0.1f, 0.08f, 0.25f, 0.86f}, {0.06f, 0.05f, 0.16f, 0.86f}, Palette::CardBorder, 4, 56});
  logFace->raycastTarget = false;
  Text* logText = UiStyle::MakeLabel(log->transform(), "LogText", AsIs(""), {{0.5f, 0.5f}, {0, 0}, {880, 110}},
                                     {.size = UiStyle::FontSize::Body + 4, .bold = true});
  log->SetActive(false);

  // The result: a card over the dimmed table, laid out from its top edge down.
  GameObject* result = UiStyle::MakeFill(g, "GameComplete");
  // Unlike the plates over the table, the dim keeps its raycastTarget, so touches beside the card
  // stop here and do not reach the steering panel.
  Image* dim = result->AddComponent<Image>();
  dim->color = Palette::Dim;
  const Vector2 cardSize{900, 1260};
  GameObject* card = UiStyle::MakeNode(result->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, cardSize});
  UiStyle::OnWideScreens(card, {{0.5f, 0.5f}, {0, 0}, cardSize}, 0.82f);
  Image* cardFace = card->AddComponent<Image>();
  cardFace->sprite =
      UiArt::Panel(cardSize.x, cardSize.y, {Palette::CardTop, Palette::CardBottom, Palette::CardBorder, 6, 56});
  Transform* c = card->transform();
  UiStyle::MakeImage(c, "Emblem", {{0.5f, 1}, {0, -36}, {170, 170}}, UiArt::TopEmblem());
  // Win and Loose fill the same card and put their title and second line in the same places, so at
  // most one may be on at a time. Both start off, and the parts below them are shared by both
  // results.
  GameObject* win = UiStyle::MakeFill(c, "Win");
  UiStyle::MakeTitle(win->transform(), "Title", Say("arena.win.title"), {{0.5f, 1}, {0, -215}, {800, 150}},
                     {.size = UiStyle::FontSize::Title, .color = Palette::Gold});
  UiStyle::MakeLabel(win->transform(), "Subtitle", Say("arena.win.subtitle"), {{0.5f, 1}, {0, -390}, {820, 90}},
                     {.size = UiStyle::FontSize::Body + 6, .bold = true});
  GameObject* loose = UiStyle::MakeFill(c, "Loose");
  UiStyle::MakeTitle(loose->transform(), "Title", Say("arena.loss.title"), {{0.5f, 1}, {0, -215}, {800, 150}},
                     {.size = UiStyle::FontSize::Title, .color = {1.0f, 0.42f, 0.45f}});
  Text* looseText = UiStyle::MakeLabel(loose->transform(), "GameLooseText", AsIs(""), {{0.5f, 1}, {0, -390}, {820, 90}},
                                       {.size = UiStyle::FontSize::Body + 6, .bold = true});
  win->SetActive(false);
  loose->SetActive(false);
  Text* kills = UiStyle::MakeLabel(c, "KillsFinal", AsIs(""), {{0.5f, 1}, {0, -530}, {800, 100}},
                                   {.size = UiStyle::FontSize::Heading, .bold = true});
  GameObject* coinRow = UiStyle::MakeNode(c, "Coins", {{0.5f, 1}, {0, -684}, {520, 136}});
  Image* coinFace = coinRow->AddComponent<Image>();
  coinFace->sprite =
      UiArt::Panel(520, 136, {{0.06f, 0.05f, 0.16f, 0.9f}, {0.04f, 0.03f, 0.1f, 0.9f}, Palette::Gold, 4, 68});
  coinFace->raycastTarget = false;
  UiStyle::MakeImage(coinRow->transform(), "CoinIcon", {{0, 0.5f}, {22, 0}, {104, 104}}, UiArt::Coin());
  Text* rewardCoins =
      UiStyle::MakeLabel(coinRow->transform(), "RewardCoins", AsIs("0"), {{1, 0.5f}, {-40, 0}, {340, 120}},
                         {.size = 90, .color = Palette::Gold, .bold = true});
  // The lower buttons are placed from the card's bottom edge: the pair at 50 is 150 high and ends
  // at 200, and this one starts at 230. The pair is 372 wide with centres 392 apart, leaving 20
  // between.
  Button* doubleCoins =
      UiStyle::MakeButton(c, "DoubleCoins", Say("arena.doubleCoins"), {{0.5f, 0}, {0, 230}, {720, 170}},
                          {.kind = UiStyle::ButtonKind::Reward,
                           .icon = UiArt::IconSprite(UiArt::Icon::Video),
                           .caption = Say("arena.doubleCoins.caption")});
  Button* again = UiStyle::MakeButton(c, "PlayAgainButton", Say("arena.playAgain"), {{0.5f, 0}, {-196, 50}, {372, 150}},
                                      {.icon = UiArt::IconSprite(UiArt::Icon::Play)});
  again->isMain = true;
  Button* back = UiStyle::MakeButton(c, "BackButton", Say("common.menu"), {{0.5f, 0}, {196, 50}, {372, 150}},
                                     {.kind = UiStyle::ButtonKind::Neutral});
  // Confetti out of the card's top edge, hidden until a win.
  auto celebration = result->AddComponent<WinCelebration>();
  // The celebration works on parts of this card: the win block, the coin number, the sound and the
  // confetti pieces added below.
  celebration->Win = win;
  celebration->Coins = rewardCoins;
  celebration->Sound = SoundBank::Get("LevelComplete");
  auto audio = result->AddComponent<AudioSource>();
  audio->SetOutputAudioMixerGroup("SFX");
  celebration->Audio = audio;
  const auto& colours = ArenaArt::PaintColours();
  // Each third piece is a tall strip, 16 of the 48. The six paint colours repeat eight times, and
  // as six is a multiple of three, colours 0 and 3 come only as tall strips and the rest only as
  // wide ones.
  for (int i = 0; i < 48; ++i) {
    Vector2 size = i % 3 == 0 ? Vector2{22, 40} : Vector2{30, 18};
    Image* piece =
        UiStyle::MakeImage(c, "Confetti", {{0.5f, 1}, {0, -120}, size},
                           UiArt::Panel(size.x, size.y, {Color::white(), Color::white(), Color::clear(), 0, 4}),
                           colours[static_cast<std::size_t>(i) % colours.size()]);
    // The pieces are made after the card's buttons and so lie over them; as touch targets they
    // would swallow taps meant for the buttons.
    piece->raycastTarget = false;
    piece->gameObject()->SetActive(false);
    celebration->Confetti.emplace_back(piece->gameObject()->GetComponent<RectTransform>());
  }
  result->SetActive(false);

  // Over the table, under the panels: the player's tag, rivals off screen, the knock-out
  // popup, the hint.
  // Under the top, where the countdown above it leaves room.
  GameObject* tag = UiStyle::MakeNode(g, "PlayerTag", {{0.5f, 0.5f}, {0, 0}, {300, 100}});
  // With the pivot in the middle of its top edge, the tag hangs down from whatever point it is
  // placed at.
  tag->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  Image* tagFace = tag->AddComponent<Image>();
  tagFace->sprite = UiArt::Panel(
      300, 100, {{0.08f, 0.07f, 0.16f, 0.9f}, {0.05f, 0.04f, 0.1f, 0.9f}, ArenaArt::kPlayerMarkColour, 6, 40});
  tagFace->raycastTarget = false;
  Text* tagText = UiStyle::MakeLabel(tag->transform(), "Text", Say("arena.you"), {{0.5f, 0.5f}, {0, 0}, {280, 90}},
                                     {.size = 54, .color = ArenaArt::kPlayerMarkColour, .bold = true});
  // A longer translation of the word runs past the label's sides instead of breaking into a second
  // line.
  tagText->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  tag->SetActive(false);
  game->AddComponent<PlayerTag>()->Tag = tag;

  auto arrows = game->AddComponent<RivalArrows>();
  // The index is the direction, in eighths of a turn anticlockwise from up, so Sprites[2] points
  // left and Sprites[6] right. Code that picks a sprite must count the same way.
  for (int way = 0; way < 8; ++way) arrows->Sprites[static_cast<std::size_t>(way)] = ArrowSprite(way);
  for (std::size_t i = 0; i < kArenaRivals; ++i) {
    GameObject* arrow = UiStyle::MakeNode(g, "RivalArrow", {{0.5f, 0.5f}, {0, 0}, {96, 96}});
    // No sprite is set here: the arrow has no dart of its own until one of the eight pictures is
    // assigned to it.
    arrow->AddComponent<Image>()->raycastTarget = false;
    arrow->SetActive(false);
    arrows->Arrows.emplace_back(arrow);
  }
  GameObject* popup = UiStyle::MakeNode(g, "KnockOutPopup", {{0.5f, 0.5f}, {0, 0}, {520, 150}});
  // This shadow has no EchoText, unlike those of the counters, so a change to the wording has to
  // be made in both labels.
  UiStyle::MakeLabel(popup->transform(), "Shadow", AsIs("KO +30"), {{0.5f, 0.5f}, {6, -8}, {520, 150}},
                     {.size = 110, .color = Palette::Shadow, .bold = true});
  UiStyle::MakeLabel(popup->transform(), "Text", AsIs("KO +30"), {{0.5f, 0.5f}, {0, 0}, {520, 150}},
                     {.size = 110, .color = Palette::Gold, .bold = true});
  popup->SetActive(false);
  auto knockOuts = game->AddComponent<KnockOutPopup>();
  knockOuts->Popup = popup;
  // The label's parent is the whole pill, so the popup is tied to the counter with its caption and
  // face, not just to the number.
  knockOuts->Counter = pockets->transform()->parent();
  auto hint = game->AddComponent<SteerHint>();
  hint->Steering = steering;
  // The hint and the ring are built right here, in this order, and returned with their children in
  // place, so the sweep reaches every graphic in them. Anything added to these five later has to
  // switch off its own raycastTarget.
  for (GameObject* mark : {BuildSteerHint(g, hint.get()), BuildSteeringRing(g, steering), popup, counter, log}) {
    LetTouchesThrough(mark);
  }
  // Result (above), then pause and its settings over everything.
  result->transform()->SetAsLastSibling();
  auto pause = game->AddComponent<MatchPause>();
  pause->Button = pauseButton->gameObject();
  pause->Panel = BuildPausePanel(g, pause.get());
  // The manager is looked up at each press and not captured now, so it need not exist while the
  // canvas is built; with no manager the press is silent.
  pause->Settings = BuildSettingsPanel(g, [] {
    if (RB_AIManager* manager = RB_AIManager::Instance()) manager->ButtonPressedSFX();
  });
  pause->Settings->SetActive(false);
  BindTo(pauseButton->onClick, pause.get(), &MatchPause::Pause);
  game->SetActive(false);
  // The names differ from those in the tree: knockOuts is the label "PocketsText", topsLeft is
  // "BallsLeft" and loss is the node "Loose". The struct owns nothing, so its pointers are good
  // only as long as the canvas and its children exist.
  hud.canvas = game;
  hud.steering = steering;
  hud.knockOuts = pockets;
  hud.topsLeft = left;
  hud.counter = counter;
  hud.countDown = countDown;
  hud.log = log;
  hud.logText = logText;
  hud.result = result;
  hud.win = win;
  hud.loss = loose;
  hud.lossText = looseText;
  hud.kills = kills;
  hud.rewardCoins = rewardCoins;
  hud.doubleCoins = doubleCoins;
  hud.back = back;
  hud.playAgain = again;
  return hud;
}
