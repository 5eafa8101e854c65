#include "scenes/ArenaHud.h"

#include "arena/PlayerEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiArt.h"
#include "scenes/UiStyle.h"

namespace {
// Keeps a drop shadow saying what its label says: the counters change as the match goes.
class EchoText : public Behaviour {
 public:
  Ref<Text> source;
  void LateUpdate() override {
    auto* own = GetComponent<Text>();
    if (source && own && own->text != source->text) own->text = source->text;
  }
};

// A counter of the match in a pill at a top corner: a caption and a large number.
Text* HudCounter(Transform* parent, const std::string& name, const std::string& valueName, const std::string& caption,
                 Vector2 corner, Color accent) {
  using namespace UiStyle;
  const Vector2 size{400, 132};
  GameObject* pill = MakeNode(parent, name, {corner, {corner.x > 0.5f ? -30.0f : 30.0f, -36}, size});
  Image* face = pill->AddComponent<Image>();
  face->sprite = UiArt::Panel(size.x, size.y, {{0.1f, 0.08f, 0.25f, 0.86f}, {0.06f, 0.05f, 0.16f, 0.86f}, accent, 4, 66});
  face->raycastTarget = false;
  MakeLabel(pill->transform(), "Caption", caption, {{0, 0.5f}, {40, 0}, {170, 100}},
            {.size = FontSize::Body, .color = accent, .alignment = TextAnchor::MiddleLeft, .bold = true});
  Text* shadow = MakeLabel(pill->transform(), valueName + "Shadow", "0", {{1, 0.5f}, {-36, -4}, {170, 110}},
                           {.size = 76, .color = Palette::Shadow, .alignment = TextAnchor::MiddleRight, .bold = true});
  Text* value = MakeLabel(pill->transform(), valueName, "0", {{1, 0.5f}, {-40, 0}, {170, 110}},
                          {.size = 76, .alignment = TextAnchor::MiddleRight, .bold = true});
  shadow->gameObject()->AddComponent<EchoText>()->source = value;
  return value;
}

}  // namespace

ArenaHud BuildArenaHud() {
  ArenaHud hud;
  GameObject* game = UiStyle::MakeCanvas("GameCanvas", 1);
  Transform* g = game->transform();
  GameObject* touch = UiStyle::MakeFill(g, "TouchPanel");
  touch->AddComponent<Image>()->color = Color::clear();
  PlayerEvent* steering = touch->AddComponent<PlayerEvent>();

  namespace Palette = UiStyle::Palette;
  GameObject* bar = UiStyle::MakeFill(g, "TopBar");
  Text* pockets = HudCounter(bar->transform(), "KnockOuts", "PocketsText", "击败", {0, 1}, Palette::Gold);
  Text* left = HudCounter(bar->transform(), "TopsLeft", "BallsLeft", "剩余", {1, 1}, Palette::Accent);

  // The countdown sits above the player's top, which the camera keeps in the middle.
  GameObject* counter = UiStyle::MakeNode(g, "Counter", {{0.5f, 0.5f}, {0, 330}, {400, 400}});
  UiStyle::MakeImage(counter->transform(), "Badge", {{0.5f, 0.5f}, {0, 0}, {360, 360}},
                     UiArt::Badge(360, {{0.2f, 0.17f, 0.42f, 0.8f}, {0.12f, 0.09f, 0.28f, 0.8f}, Palette::Gold, 10, 0, true}));
  Text* countShadow =
      UiStyle::MakeLabel(counter->transform(), "CountDownShadow", "3", {{0.5f, 0.5f}, {8, -14}, {400, 400}},
                         {.size = 230, .color = Palette::Shadow, .bold = true});
  Text* countDown = UiStyle::MakeLabel(counter->transform(), "CountDown", "3", {{0.5f, 0.5f}, {0, 0}, {400, 400}},
                                       {.size = 230, .color = Palette::Gold, .bold = true});
  countShadow->gameObject()->AddComponent<EchoText>()->source = countDown;
  counter->SetActive(false);

  GameObject* log = UiStyle::MakeNode(g, "Log", {{0.5f, 1}, {0, -200}, {920, 112}});
  Image* logFace = log->AddComponent<Image>();
  logFace->sprite = UiArt::Panel(920, 112, {{0.1f, 0.08f, 0.25f, 0.86f}, {0.06f, 0.05f, 0.16f, 0.86f}, Palette::CardBorder, 4, 56});
  logFace->raycastTarget = false;
  Text* logText = UiStyle::MakeLabel(log->transform(), "LogText", "", {{0.5f, 0.5f}, {0, 0}, {880, 100}},
                                     {.size = UiStyle::FontSize::Body + 4, .bold = true});
  log->SetActive(false);

  // The result: a card over the dimmed table, laid out from its top edge down.
  GameObject* result = UiStyle::MakeFill(g, "GameComplete");
  Image* dim = result->AddComponent<Image>();
  dim->color = Palette::Dim;
  const Vector2 cardSize{900, 1260};
  GameObject* card = UiStyle::MakeNode(result->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, cardSize});
  Image* cardFace = card->AddComponent<Image>();
  cardFace->sprite = UiArt::Panel(cardSize.x, cardSize.y, {Palette::CardTop, Palette::CardBottom, Palette::CardBorder, 6, 56});
  Transform* c = card->transform();
  UiStyle::MakeImage(c, "Emblem", {{0.5f, 1}, {0, -50}, {210, 210}}, UiArt::TopEmblem());
  GameObject* win = UiStyle::MakeFill(c, "Win");
  UiStyle::MakeTitle(win->transform(), "Title", "胜利!", {{0.5f, 1}, {0, -265}, {800, 170}},
                     {.size = UiStyle::FontSize::Title, .color = Palette::Gold});
  UiStyle::MakeLabel(win->transform(), "Subtitle", "所有对手都掉下去了", {{0.5f, 1}, {0, -445}, {820, 90}},
                     {.size = UiStyle::FontSize::Body, .color = Palette::InkSoft, .bold = true});
  GameObject* loose = UiStyle::MakeFill(c, "Loose");
  UiStyle::MakeTitle(loose->transform(), "Title", "失败", {{0.5f, 1}, {0, -265}, {800, 170}},
                     {.size = UiStyle::FontSize::Title, .color = {1.0f, 0.42f, 0.45f}});
  Text* looseText = UiStyle::MakeLabel(loose->transform(), "GameLooseText", "", {{0.5f, 1}, {0, -445}, {820, 90}},
                                       {.size = UiStyle::FontSize::Body + 6, .bold = true});
  win->SetActive(false);
  loose->SetActive(false);
  Text* kills = UiStyle::MakeLabel(c, "KillsFinal", "", {{0.5f, 1}, {0, -560}, {800, 90}},
                                   {.size = UiStyle::FontSize::Heading - 6, .bold = true});
  GameObject* coinRow = UiStyle::MakeNode(c, "Coins", {{0.5f, 1}, {0, -670}, {520, 136}});
  Image* coinFace = coinRow->AddComponent<Image>();
  coinFace->sprite = UiArt::Panel(520, 136, {{0.06f, 0.05f, 0.16f, 0.9f}, {0.04f, 0.03f, 0.1f, 0.9f}, Palette::Gold, 4, 68});
  coinFace->raycastTarget = false;
  UiStyle::MakeImage(coinRow->transform(), "CoinIcon", {{0, 0.5f}, {22, 0}, {104, 104}}, UiArt::Coin());
  Text* rewardCoins = UiStyle::MakeLabel(coinRow->transform(), "RewardCoins", "0", {{1, 0.5f}, {-40, 0}, {340, 120}},
                                         {.size = 90, .color = Palette::Gold, .bold = true});
  Button* doubleCoins = UiStyle::MakeButton(c, "DoubleCoins", "双倍金币", {{0.5f, 0}, {0, 240}, {720, 170}},
                                            {.kind = UiStyle::ButtonKind::Reward,
                                             .icon = UiArt::IconSprite(UiArt::Icon::Video),
                                             .caption = "看广告 金币 x2"});
  Button* back = UiStyle::MakeButton(c, "BackButton", "返回菜单", {{0.5f, 0}, {0, 60}, {720, 140}},
                                     {.kind = UiStyle::ButtonKind::Neutral});
  result->SetActive(false);
  game->SetActive(false);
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
  return hud;
}
