/*
 * Builds the canvas a player sees during a level and wires its buttons to TMK_GameController.
 * BuildGamePlayUi makes the canvas, then lets one helper after another add its part; the helpers
 * store what the controller works with in c->Interface and what the caller needs in
 * GamePlayUiParts. The result cards come from one shared builder, and two small behaviours on them
 * poll the controller in LateUpdate for what to display. BuildTutorialOverlay is a separate, later
 * step: it needs the finished parts, since its instructions point at nodes of the HUD.
 */
#include "scenes/GamePlayUi.h"

#include <algorithm>
#include <vector>

#include "arena/SteerWayText.h"
#include "kit/ExtraTime.h"
#include "kit/GameTutorial.h"
#include "kit/TMK_Demo.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ControlBinding.h"
#include "scenes/SettingsPanel.h"
#include "scenes/StorePanel.h"
#include "scenes/UiIcons.h"
#include "scenes/UiMotion.h"
#include "scenes/UiStyle.h"
#include "trials/SurvivalWaves.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {

// A wide screen is about 1080 canvas units tall: on it a modal's card shrinks to this height
// or less, so its heading and buttons stay on screen.
constexpr float kWideCardHeight = 1000;

// A modal whose card also gets a wide-screen layout: centred, and scaled so that its height comes
// to kWideCardHeight at most. The pause card, 1240 tall, gets 1000 / 1240, about 0.81; a card of
// 1000 or less keeps scale 1, because of the min.
GameObject* MakeGameModal(Transform* parent, const std::string& name, Vector2 cardSize, const Words& heading,
                          const Words& subheading = {}) {
  GameObject* modal = MakeModal(parent, name, cardSize, heading, subheading);
  // Relies on MakeModal naming the card's node "Card"; the builders below look their card up by
  // the same name.
  OnWideScreens(modal->transform()->Find("Card")->gameObject(), {{0.5f, 0.5f}, {0, 0}, cardSize},
                std::min(1.0f, kWideCardHeight / cardSize.y));
  return modal;
}

UiArt::PanelLook Pill(Color border) {
  return {{0.1f, 0.08f, 0.25f, 0.86f}, {0.06f, 0.05f, 0.16f, 0.86f}, border, 4, 60};
}

// The panel sprite is made for the box's own size, so a pill that is to change size needs a new
// sprite and not just a new box.
GameObject* PillNode(Transform* parent, const std::string& name, const Box& box, Color border) {
  GameObject* node = MakeNode(parent, name, box);
  Image* face = node->AddComponent<Image>();
  face->sprite = UiArt::Panel(box.size.x, box.size.y, Pill(border));
  // The pill's face takes no pointer input, so a drag that starts on it can reach what lies
  // beneath.
  face->raycastTarget = false;
  return node;
}

// Fills the HUD part of c->Interface (timer, objective) and, for the caller, the nodes in parts.
// Nothing here updates the texts: they start as placeholders, and whoever holds the references
// writes them later.
void BuildHud(Transform* root, TMK_GameController* c, GamePlayUiParts& parts) {
  auto& ui = c->Interface;
  GameObject* hud = MakeFill(root, "Hud");
  Transform* h = hud->transform();

  GameObject* timer = PillNode(h, "GameTimer", {{0.5f, 1}, {0, -40}, {330, 124}}, Palette::Gold);
  MakeImage(timer->transform(), "ClockIcon", {{0, 0.5f}, {24, 0}, {84, 84}}, IconSprite(Icon::Clock), Palette::Gold);
  ui.TimerText = MakeLabel(timer->transform(), "TimerText", AsIs("00:00"), {{1, 0.5f}, {-30, 0}, {200, 110}},
                           {.size = 72, .color = Palette::Ink, .bold = true});
  ui.GameTimer = timer;

  GameObject* objective = PillNode(h, "ObjectivePanel", {{0.5f, 1}, {0, -186}, {960, 150}}, Palette::Accent);
  MakeImage(objective->transform(), "FlagIcon", {{0, 0.5f}, {24, 0}, {90, 90}}, IconSprite(Icon::Gem), Palette::Accent);
  // Two lines of the longest objective.
  ui.ObjectiveText = MakeLabel(objective->transform(), "ObjectiveText", AsIs(""), {{0, 0.5f}, {130, 0}, {800, 136}},
                               {.size = FontSize::Body - 8, .alignment = TextAnchor::MiddleLeft, .bold = true});
  // Kept for the tutorial, whose second instruction points at this panel.
  parts.objectivePanel = objective;

  parts.levelLabel = MakeLabel(
      h, "LevelLabel", AsIs(""), {{0, 1}, {36, -52}, {320, 80}},
      {.size = FontSize::Caption + 4, .color = Palette::Gold, .alignment = TextAnchor::MiddleLeft, .bold = true});

  Button* pause = MakeIconButton(h, "PauseButton", {{1, 1}, {-36, -36}, {130, 130}},
                                 {.kind = ButtonKind::Secondary, .icon = IconSprite(Icon::Pause)});
  BindTo(pause->onClick, c, &TMK_GameController::PauseGame);
  parts.pauseButton = pause->gameObject();

  // The steering hint: what a first-time player needs to know, always in view.
  GameObject* hint = PillNode(h, "SteerHint", {{0.5f, 0}, {0, 60}, {700, 130}}, Palette::CardBorder);
  Image* hand = MakeImage(hint->transform(), "DragIcon", {{0, 0.5f}, {24, 0}, {100, 100}}, IconSprite(Icon::Drag),
                          Palette::Accent);
  hand->raycastTarget = false;
  UiMotion* motion = hand->gameObject()->AddComponent<UiMotion>();
  motion->period = 1.6f;
  motion->floatBy = 8;
  Text* hintText = MakeLabel(
      hint->transform(), "HintText", Say("level.steer.drag"), {{0, 0.5f}, {140, 0}, {540, 110}},
      {.size = FontSize::Caption + 4, .color = Palette::InkSoft, .alignment = TextAnchor::MiddleLeft, .bold = true});
  // The label starts with the drag text, the first of the three keys; SteerWayText gets the label
  // together with the wording for dragging, keys and stick, so all three must exist in the text
  // tables.
  SteerWayText* way = hint->AddComponent<SteerWayText>();
  way->Label = hintText;
  way->Keys = {"level.steer.drag", "level.steer.keys", "level.steer.stick"};
  parts.steerHint = hint;
  // A wide screen shows the table across its middle: the hint goes to the free corner.
  OnWideScreens(hint, {{0, 0}, {24, 24}, {700, 130}}, kWideCornerScale);
}

// Survival changes only the heading here. The briefing text and the panel go to c->Interface,
// while the level name and the Extra Time notice go to parts, so the caller has to fill those two
// in.
void BuildBrief(Transform* root, TMK_GameController* c, bool survival, GamePlayUiParts& parts) {
  GameObject* brief =
      MakeGameModal(root, "LevelBrief", {920, 1140}, Say(survival ? "level.brief.survival" : "level.brief.mission"));
  Transform* card = brief->transform()->Find("Card");
  parts.levelName = MakeLabel(card, "LevelName", AsIs(""), {{0.5f, 1}, {0, -190}, {820, 90}},
                              {.size = FontSize::Body, .color = Palette::Accent, .bold = true});
  MakeImage(card, "Emblem", {{0.5f, 1}, {0, -290}, {120, 120}}, UiArt::TopEmblem());
  c->Interface.BriefingText = MakeLabel(card, "BriefingText", AsIs(""), {{0.5f, 0.5f}, {0, -20}, {800, 370}},
                                        {.size = FontSize::Body, .color = Palette::Ink});
  GameObject* extra = PillNode(card, "ExtraTime", {{0.5f, 0}, {0, 262}, {560, 96}}, {0.55f, 0.95f, 0.4f});
  MakeImage(extra->transform(), "ClockIcon", {{0, 0.5f}, {20, 0}, {70, 70}}, IconSprite(Icon::Clock),
            {0.55f, 0.95f, 0.4f});
  // The seconds come from ExtraTime::kSeconds, so the notice follows that constant and the
  // translated text needs only a slot for the number.
  MakeLabel(extra->transform(), "Text", Say("level.extraTime", {std::to_string(ExtraTime::kSeconds)}),
            {{1, 0.5f}, {-24, 0}, {440, 80}},
            {.size = FontSize::Caption + 2, .color = {0.55f, 0.95f, 0.4f}, .bold = true});
  // Hidden from the start; the caller turns it on through parts.extraTimeNotice for a level that
  // uses stored Extra Time.
  extra->SetActive(false);
  parts.extraTimeNotice = extra;
  Button* go = MakeButton(card, "CloseBriefButton", Say("common.go"), {{0.5f, 0}, {0, 70}, {600, 170}},
                          {.kind = ButtonKind::Primary, .icon = IconSprite(Icon::Play)});
  BindTo(go->onClick, c, &TMK_GameController::HideLevelBrief);
  go->isMain = true;
  c->Interface.LevelBrief = brief;
}

// Lays the pause buttons out from a table, one row each, with the store button apart at the card's
// foot. A new entry needs only a new row, but the card's height is fixed, so the room above the
// store button sets the limit.
void BuildPause(Transform* root, TMK_GameController* c) {
  GameObject* pause = MakeGameModal(root, "PauseScreen", {900, 1240}, Say("pause.title"));
  Transform* card = pause->transform()->Find("Card");
  struct Row {
    const char* name;
    const char* labelKey;
    ButtonKind kind;
    Icon icon;
    // The controller method the button calls, held as a member pointer so that one loop can bind
    // every row.
    void (TMK_GameController::*operation)();
  };
  // Top to bottom in this order. Retry reloads the current level, and the menu entry is bound to
  // LoadPreviousLevel, as it is on the result cards.
  const Row rows[] = {
      {"ResumeButton", "common.resume", ButtonKind::Primary, Icon::Play, &TMK_GameController::ResumeGame},
      {"SettingsButton", "common.settings", ButtonKind::Secondary, Icon::Gear, &TMK_GameController::OpenSettings},
      {"RetryButton", "common.retry", ButtonKind::Neutral, Icon::Reset, &TMK_GameController::LoadCurrentLevel},
      {"MenuButton", "common.menu", ButtonKind::Danger, Icon::Door, &TMK_GameController::LoadPreviousLevel},
  };
  float y = -290;
  for (const Row& row : rows) {
    Button* b = MakeButton(card, row.name, Say(row.labelKey), {{0.5f, 1}, {0, y}, {620, 150}},
                           {.kind = row.kind, .icon = IconSprite(row.icon)});
    BindTo(b->onClick, c, row.operation);
    // Picked by operation rather than by position, so Resume stays the main button even if the
    // rows are reordered.
    b->isMain = row.operation == &TMK_GameController::ResumeGame;
    // Buttons are 150 tall, so a step of 175 leaves a gap of 25: the rows sit at -290, -465, -640
    // and -815.
    y -= 175;
  }
  MakeStoreButton(card, {{0.5f, 0}, {0, 50}, {150, 150}}, true);
  c->Interface.PauseScreen = pause;
}

// A level mode win's stars, in place of the card's emblem: one lit for each reward tier
// the time left reached.
class ResultStars : public Behaviour {
 public:
  // Also the colour BuildResult gives the stars when it makes them, before this behaviour first
  // runs.
  static constexpr Color kUnlit{0.32f, 0.28f, 0.55f};
  Ref<TMK_GameController> controller;
  std::vector<Ref<Image>> stars;
  // Shares the stars' place on the card, so the two are shown in turn and not together.
  Ref<GameObject> emblem;

  // Reads the star count each time instead of being told of the win, so it does not matter whether
  // the card is shown before or after the count is known.
  void LateUpdate() override {
    if (!controller) return;
    const int lit = controller->WonStars();
    // No stars won means the emblem stays; one or more swaps it for the whole row. The comparison
    // with activeSelf limits SetActive to real changes.
    if (emblem && emblem->activeSelf() != (lit == 0)) emblem->SetActive(lit == 0);
    for (std::size_t i = 0; i < stars.size(); ++i) {
      if (!stars[i]) continue;
      if (stars[i]->gameObject()->activeSelf() != (lit > 0)) stars[i]->gameObject()->SetActive(lit > 0);
      // Stars light from the front of the list: with lit at 2, stars 0 and 1 are gold and star 2
      // is kUnlit. A count above the list's size simply lights them all.
      stars[i]->color = static_cast<int>(i) < lit ? Palette::Gold : kUnlit;
    }
  }
};

// Pads the seconds but not the minutes, and has no hours: 65 gives "1:05", 600 gives "10:00" and
// 3600 gives "60:00". Expects zero or more.
std::string MinutesAndSeconds(int seconds) {
  return std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") + std::to_string(seconds % 60);
}

// Survival's round, once it is over: how long the player lasted, the wave reached, the best
// on this device and the coins paid.
class SurvivalSummary : public Behaviour {
 public:
  Ref<TMK_GameController> controller;
  Ref<Text> text;

  void LateUpdate() override {
    // Until the round is decided the label is left as it is, so the figures shown are not those of
    // a round still running.
    if (!controller || !text || !controller->IsDecided()) return;
    // Looked up on first need and then kept. While none is found the search is repeated at the
    // next update, and the label stays empty.
    if (!waves_) waves_ = FindObjectOfType<SurvivalWaves>();
    if (!waves_) return;
    // The cast drops the fraction: 83.9 seconds count as 83 and read "1:23". The same whole number
    // is used for the best time below, so the two figures agree.
    const std::string time = MinutesAndSeconds(static_cast<int>(waves_->SecondsSurvived()));
    // Waves started out of waves planned, such as "3/8"; a wave counts from its start, not from
    // its being beaten.
    const std::string wave = std::to_string(waves_->WavesStarted()) + "/" + std::to_string(waves_->Waves.size());
    const int survived = static_cast<int>(waves_->SecondsSurvived());
    // The larger of the stored best and this round, so the card cannot show a best shorter than
    // the time just survived, whether or not the record has been updated yet.
    const std::string best = MinutesAndSeconds(std::max(waves_->BestSeconds(), survived));
    const std::string coins = std::to_string(controller->PaidReward());
    // The order of the arguments must match the slots of level.survivalSummary: time, wave, best,
    // coins. A new record puts its own phrase in the third slot in place of the best time.
    Words summary =
        Say("level.survivalSummary",
            {AsIs(time), AsIs(wave),
             waves_->NewBest() ? Say("level.survival.newBest") : Say("level.survival.best", {best}), AsIs(coins)});
    // Compares the finished text, so a figure that changes while the card is up, such as the paid
    // reward, still gets through, while an unchanged one does not set the label again.
    if (text->text != summary.Resolve()) LocalizedText::Show(text.get(), summary);
  }

 private:
  Ref<SurvivalWaves> waves_;
};

// A result card: its title, and its buttons along the bottom, the first the main way on.
struct ResultButton {
  const char* name;
  const char* labelKey;
  // Counts for the first button only; BuildResult draws the others as Neutral whatever their row
  // says.
  ButtonKind kind;
  Icon icon;
  void (TMK_GameController::*operation)();
};
// What fills the card's upper part. None keeps just the emblem, Stars lays three stars over its
// place, and SurvivalSummary leaves the emblem out and uses the room for figures.
enum class ResultExtra { None, Stars, SurvivalSummary };
// Builds one result card and returns its panel for the controller to show. Its middle is left
// free, because the rewards and reason pills, made once in BuildResults, appear there over any of
// the cards. Takes one to three buttons: a fourth would land on the third one's place.
GameObject* BuildResult(Transform* root, TMK_GameController* c, const std::string& name, const char* titleKey,
                        const char* subtitleKey, Color colour, const std::vector<ResultButton>& buttons,
                        ResultExtra extra = ResultExtra::None) {
  // The modal's own heading stays empty, since the card draws its title further down at a height
  // that depends on extra.
  GameObject* panel = MakeGameModal(root, name, {920, 1180}, AsIs(""));
  Transform* card = panel->transform()->Find("Card");
  // The survival summary takes the emblem's room: the title moves up over it.
  const float top = extra == ResultExtra::SurvivalSummary ? -40.0f : -250.0f;
  // Null for the survival card. Only the Stars branch uses the pointer, and there it is set.
  Image* emblem = extra == ResultExtra::SurvivalSummary
                      ? nullptr
                      : MakeImage(card, "Emblem", {{0.5f, 1}, {0, -40}, {200, 200}}, UiArt::TopEmblem());
  MakeTitle(card, "Title", Say(titleKey), {{0.5f, 1}, {0, top}, {820, 160}},
            {.size = FontSize::Title - 30, .color = colour});
  // Placed relative to the title, so both move together: at -410 on the usual card and at -200
  // over the survival summary.
  MakeLabel(card, "Subtitle", Say(subtitleKey), {{0.5f, 1}, {0, top - 160}, {820, 80}},
            {.size = FontSize::Body, .color = Palette::InkSoft});
  if (extra == ResultExtra::Stars) {
    // Sits on the panel and not on the emblem or a star, as it switches those on and off itself.
    ResultStars* stars = panel->AddComponent<ResultStars>();
    stars->controller = c;
    stars->emblem = emblem->gameObject();
    // The middle star a little larger and higher, as on a podium.
    const Box boxes[] = {
        {{0.5f, 1}, {-210, -80}, {170, 170}}, {{0.5f, 1}, {0, -30}, {210, 210}}, {{0.5f, 1}, {210, -80}, {170, 170}}};
    for (int i = 0; i < 3; ++i) {
      // All three use the sprite drawn at 210, the middle star's size, so the outer two are scaled
      // down and none is scaled up.
      Image* star =
          MakeImage(card, "Star" + std::to_string(i + 1), boxes[i], IconSprite(Icon::Star, 210), ResultStars::kUnlit);
      star->raycastTarget = false;
      // Stays hidden until ResultStars sees at least one star won, so that a win without stars
      // shows the emblem alone.
      star->gameObject()->SetActive(false);
      // The order of adding is the order of lighting: a single star won is the left one.
      stars->stars.emplace_back(star);
    }
  } else if (extra == ResultExtra::SurvivalSummary) {
    SurvivalSummary* summary = panel->AddComponent<SurvivalSummary>();
    summary->controller = c;
    // Between the subtitle and the coins over the card's middle.
    summary->text = MakeLabel(card, "Summary", AsIs(""), {{0.5f, 1}, {0, top - 250}, {840, 210}},
                              {.size = FontSize::Body - 6, .color = Palette::Ink});
  }
  const float width = buttons.size() == 1 ? 620.0f : 400.0f;
  // With two buttons the second is centred under the first. With three they go to -215 and 215,
  // each 400 wide, which leaves a gap of 30 between them.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const ResultButton& b = buttons[i];
    // The first button is the main way on, full width above the others.
    Box box = i == 0 ? Box{{0.5f, 0}, {0, 230}, {720, 170}}
                     : Box{{0.5f, 0}, {buttons.size() == 2 ? 0.0f : (i == 1 ? -215.0f : 215.0f), 60}, {width, 140}};
    Button* button = MakeButton(card, b.name, Say(b.labelKey), box,
                                {.kind = i == 0 ? b.kind : ButtonKind::Neutral, .icon = IconSprite(b.icon)});
    BindTo(button->onClick, c, b.operation);
    button->isMain = i == 0;
  }
  return panel;
}

// Makes the three cards the controller can end on, then the two pills they share. Survival differs
// only in its GameComplete card, which has a summary instead of stars and puts another round
// before the menu.
void BuildResults(Transform* root, TMK_GameController* c, bool survival) {
  auto& ui = c->Interface;
  using G = TMK_GameController;
  ui.LevelComplete =
      BuildResult(root, c, "LevelComplete", "level.complete", "level.complete.subtitle", Palette::Gold,
                  {{"NextButton", "level.nextLevel", ButtonKind::Primary, Icon::Right, &G::LoadNextLevel},
                   {"RetryButton", "common.retry", ButtonKind::Neutral, Icon::Reset, &G::LoadCurrentLevel},
                   {"MenuButton", "common.menu", ButtonKind::Neutral, Icon::Door, &G::LoadPreviousLevel}},
                  ResultExtra::Stars);
  ui.LevelFailed =
      BuildResult(root, c, "LevelFailed", "level.failed", "level.failed.subtitle", {1.0f, 0.45f, 0.45f},
                  {{"RetryButton", "level.tryAgain", ButtonKind::Primary, Icon::Reset, &G::LoadCurrentLevel},
                   {"MenuButton", "common.menu", ButtonKind::Neutral, Icon::Door, &G::LoadPreviousLevel}});
  if (survival) {
    // Another round is what a survival player most often wants.
    ui.GameComplete =
        BuildResult(root, c, "GameComplete", "level.survivalOver", "level.survivalOver.subtitle", Palette::Gold,
                    {{"RetryButton", "arena.playAgain", ButtonKind::Primary, Icon::Reset, &G::LoadCurrentLevel},
                     {"MenuButton", "common.menu", ButtonKind::Neutral, Icon::Door, &G::LoadPreviousLevel}},
                    ResultExtra::SurvivalSummary);
  } else {
    // Here the menu comes first and so gets the full-width main button, with the replay below it;
    // the survival card above has them the other way round.
    ui.GameComplete =
        BuildResult(root, c, "GameComplete", "level.allDone", "level.allDone.subtitle", Palette::Gold,
                    {{"MenuButton", "common.menu", ButtonKind::Primary, Icon::Door, &G::LoadPreviousLevel},
                     {"RetryButton", "arena.playAgain", ButtonKind::Neutral, Icon::Reset, &G::LoadCurrentLevel}},
                    ResultExtra::Stars);
  }

  // Over the middle of whichever card shows.
  GameObject* rewards = PillNode(root, "RewardsPanel", {{0.5f, 0.5f}, {0, -10}, {620, 190}}, Palette::Gold);
  MakeImage(rewards->transform(), "CoinIcon", {{0, 0.5f}, {30, 0}, {140, 140}}, UiArt::Coin());
  MakeLabel(rewards->transform(), "Caption", Say("level.coins"), {{1, 0.5f}, {-40, 46}, {380, 60}},
            {.size = FontSize::Caption, .color = Palette::InkSoft, .bold = true});
  // A list with a single label, to go with the one Coins entry that BuildKitLevel puts in
  // LevelRewards. A second currency would need a second label here.
  ui.RewardsText = {MakeLabel(rewards->transform(), "Reward0", AsIs("0"), {{1, 0.5f}, {-40, -24}, {380, 120}},
                              {.size = 96, .color = Palette::Gold, .bold = true})};
  ui.RewardsPanel = rewards;

  // Has the same centre as the rewards pill and is larger, so the two would cover each other if
  // shown together.
  GameObject* reason = PillNode(root, "ReasonPanel", {{0.5f, 0.5f}, {0, -10}, {760, 210}}, {1.0f, 0.45f, 0.45f});
  // Made without a sprite: the icon depends on why the level was lost and is to be set along with
  // ReasonText.
  ui.ReasonIcon =
      MakeImage(reason->transform(), "ReasonIcon", {{0, 0.5f}, {30, 0}, {150, 150}}, nullptr, {1.0f, 0.6f, 0.55f});
  ui.ReasonText = MakeLabel(reason->transform(), "ReasonText", AsIs(""), {{1, 0.5f}, {-30, 0}, {540, 180}},
                            {.size = FontSize::Body + 6, .color = Palette::Ink, .bold = true});
  ui.ReasonPanel = reason;
}

// A column of eleven buttons, most of them going through TMK_Demo. At a step of 118 and a height
// of 104 they take 10 * 118 + 104 = 1284 of the panel's 1360 units, so one more needs a taller
// panel.
void BuildDemoPanel(Transform* root, TMK_GameController* c) {
  GameObject* panel = PillNode(root, "DemoPanel", {{0, 0.5f}, {20, -60}, {420, 1360}}, Palette::CardBorder);
  TMK_Demo* demo = panel->AddComponent<TMK_Demo>();
  float y = -30;
  // Captures y by reference and moves it down on each call, so the order of the calls below is the
  // order on screen.
  auto button = [&](const std::string& label) {
    Button* b = MakeButton(panel->transform(), "Demo" + label, AsIs(label), {{0.5f, 1}, {0, y}, {380, 104}},
                           {.kind = ButtonKind::Neutral});
    y -= 118;
    return b;
  };
  BindTo(button("Objective")->onClick, demo, &TMK_Demo::TaskComplete);
  for (int reason = 0; reason < 3; ++reason) {
    // The reason is bound with the button as the argument of GameLoose; it runs from 0 to 2,
    // whereas the player numbers below start at 1.
    BindTo(button("Lose " + std::to_string(reason))->onClick, demo, &TMK_Demo::GameLoose, reason);
  }
  BindTo(button("Hold clock")->onClick, demo, &TMK_Demo::PauseTimer);
  BindTo(button("Run clock")->onClick, demo, &TMK_Demo::ResumeTimer);
  BindTo(button("+30 s")->onClick, c, &TMK_GameController::IncreaseTime);
  for (int player = 1; player <= 3; ++player) {
    BindTo(button("Player " + std::to_string(player))->onClick, demo, &TMK_Demo::SwitchPlayer, player);
  }
  BindTo(button("Store")->onClick, demo, &TMK_Demo::OpenStore);
}

}  // namespace

// Call it once per level scene, with a live controller. The order of the calls is the order of the
// canvas's children, which puts the HUD below the cards and the settings panel last.
GamePlayUiParts BuildGamePlayUi(TMK_GameController* c, bool survival, bool demoPanel) {
  GamePlayUiParts parts;
  GameObject* canvas = MakeCanvas("GamePlayCanvas", 1);
  Transform* root = canvas->transform();
  parts.canvas = canvas;
  // Made first so that the players' control groups lie under everything else, and the buttons and
  // cards stay in reach above them.
  parts.controlsRoot = MakeFill(root, "Controls")->transform();
  BuildHud(root, c, parts);
  if (demoPanel) BuildDemoPanel(root, c);
  BuildBrief(root, c, survival, parts);
  BuildResults(root, c, survival);
  BuildPause(root, c);
  // The callback holds a Ref and not the bare pointer, so closing the panel once the controller is
  // gone does nothing.
  GameObject* settings = BuildSettingsPanel(root, [rc = Ref<TMK_GameController>(c)] {
    if (rc) rc->CloseSettings();
  });
  c->Interface.SettingsScreen = settings;
  settings->SetActive(false);
  return parts;
}

// Adds the instruction cards to the tutorial component and hands it the overlay. Must run after
// BuildGamePlayUi, whose canvas it extends and whose parts it points at.
void BuildTutorialOverlay(GameTutorial* tutorial, const GamePlayUiParts& ui) {
  GameObject* panel = MakeFill(ui.canvas->transform(), "TutorialPanel");
  Image* dim = panel->AddComponent<Image>();
  dim->color = Palette::Dim;
  struct Step {
    const char* textKey;
    // The HUD node the instruction is about; it may be empty, in which case the instruction is
    // stored with no target.
    Ref<GameObject> target;
    float y;
  };
  const Step steps[] = {
      {"tutorial.steer", ui.steerHint, -200},
      {"tutorial.goal", ui.objectivePanel, -150},
      {"tutorial.pause", ui.pauseButton, -150},
  };
  int n = 0;
  for (const Step& step : steps) {
    ++n;
    GameObject* instruction =
        MakeNode(panel->transform(), "Instruction" + std::to_string(n), {{0.5f, 0.5f}, {0, step.y}, {900, 560}});
    Image* face = instruction->AddComponent<Image>();
    face->sprite = UiArt::Panel(900, 560, {Palette::CardTop, Palette::CardBottom, Palette::Gold, 6, 56});
    MakeLabel(instruction->transform(), "Text", Say(step.textKey), {{0.5f, 1}, {0, -40}, {800, 300}},
              {.size = FontSize::Body + 6, .bold = true});
    // The third step is the last, so its button reads as the start of play; this number goes with
    // the length of steps.
    Button* ok = MakeButton(instruction->transform(), "OkButton", Say(n == 3 ? "tutorial.letsGo" : "tutorial.gotIt"),
                            {{0.5f, 0}, {0, 40}, {460, 140}}, {.kind = ButtonKind::Primary});
    ok->isMain = true;
    if (n == static_cast<int>(std::size(steps))) {
      ok->onClick.AddListener([] { Preferences::SetInt(kTipsFinishedPreference, 1); });
    }
    tutorial->Instructions.push_back({0, instruction, step.target ? step.target->transform() : nullptr, nullptr});
  }
  // Called once the list is complete, as the instructions were all added with the same 0 in front.
  tutorial->SpecifyIndex();
  tutorial->TutorialPanel = panel;
  // Hidden until the tutorial, which now holds it as TutorialPanel, brings it up.
  panel->SetActive(false);
}
