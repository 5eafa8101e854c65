#include "scenes/GamePlayScene.h"

#include <string>

#include "arena/CameraFollow.h"
#include "arena/PB_Bullet.h"
#include "arena/PlayerEvent.h"
#include "arena/RB_Player.h"
#include "core/GameManager.h"
#include "kit/ExtraTime.h"
#include "kit/GameTutorial.h"
#include "kit/KitCharacters.h"
#include "kit/KitFlow.h"
#include "kit/LevelBackKey.h"
#include "kit/TMK_GameController.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaArt.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/GamePlayUi.h"
#include "scenes/KitLevelBuilder.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"
#include "trials/KitGhost.h"
#include "trials/KitLevelBook.h"
#include "trials/KitObjectives.h"
#include "trials/KitTop.h"
#include "trials/RapidFire.h"
#include "trials/Shield.h"
#include "trials/SurvivalWaves.h"

namespace {

bool g_demoPanel = false;

// Runs the level set-up once the controller has had its first frame.
class GamePlayStartup : public Behaviour {
 public:
  Ref<TMK_GameController> controller;
  Ref<Text> levelLabel;
  Ref<Text> levelName;
  Ref<GameObject> extraTimeNotice;  // on the brief

  void Update() override {
    SetEnabled(false);
    if (!controller) return;
    controller->SetupScene();
    KitFlow::PlayGamePlayMusicIfSilent();
    const bool survival = controller->IsSurvivalMode();
    const Words label =
        survival ? Say("level.survivalLabel") : Say("level.number", {std::to_string(controller->currentLevel)});
    if (levelLabel && !survival) LocalizedText::Show(levelLabel.get(), label);
    if (levelName) {
      LocalizedText::Show(levelName.get(),
                          Say("level.nameLine", {label, Say(controller->ActiveRecord().GetLevelName())}));
    }
    if (ExtraTime::GiveStored(*controller) && extraTimeNotice) extraTimeNotice->SetActive(true);
    RapidFire::GiveStored(controller->MainPlayer.get());
  }
};

// Keeps the camera on whichever top is being controlled.
class FollowMainPlayer : public Behaviour {
 public:
  Ref<TMK_GameController> controller;
  Ref<CameraFollow> rig;
  void LateUpdate() override {
    if (!controller || !rig) return;
    GameObject* main = controller->MainPlayer.get();
    Transform* target = main && main->activeInHierarchy() ? main->transform() : rig->DefaultTarget.get();
    if (rig->Target.get() != target) rig->Target = target;
  }
};

// A character's control group: the full-screen touch panel that steers its top, and its
// name and attributes in a pill at the bottom.
CanvasGroup* BuildControls(Transform* root, const KitCharacter& character, int number, PlayerEvent*& steering) {
  using namespace UiStyle;
  GameObject* group = MakeFill(root, "Controls" + std::to_string(number));
  CanvasGroup* canvasGroup = group->AddComponent<CanvasGroup>();
  GameObject* touch = MakeFill(group->transform(), "TouchPanel");
  touch->AddComponent<Image>()->color = Color::clear();
  steering = touch->AddComponent<PlayerEvent>();
  const Words stats = Say("level.stats", {std::string(character.name), std::to_string(character.speed),
                                          std::to_string(character.power), std::to_string(character.grip)});
  Text* label = MakeLabel(group->transform(), "Stats", stats, {{0.5f, 0}, {0, 210}, {800, 60}},
                          {.size = FontSize::Caption, .color = Palette::InkSoft, .bold = true});
  label->raycastTarget = false;
  // One line: in the corner of a wide screen the label is drawn scaled down, and would wrap.
  label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // Above the steering hint in the lower left corner, beside the table.
  OnWideScreens(label->gameObject(), {{0, 0}, {24, 124}, {700, 60}}, kWideCornerScale);
  return canvasGroup;
}

// Character `index`'s top, steered by its touch panel; a shield brings in a fresh one.
GameObject* BuildCharacterTop(const Ref<TMK_GameController>& controller, std::size_t index,
                              const Ref<PlayerEvent>& steering) {
  const KitCharacter& character = KitCharacters()[index];
  RB_Player* top = BuildPlayerTop(static_cast<std::size_t>(character.topLook));
  top->gameObject()->SetName(std::string(character.name));
  top->p_event = steering;
  KitTop* kit = top->gameObject()->AddComponent<KitTop>();
  kit->Configure(character);
  kit->Respawn = [controller, index, steering](Vector3 position, Quaternion rotation) {
    if (!controller || index >= controller->Players.size()) return;
    GameObject* fresh = BuildCharacterTop(controller, index, steering);
    fresh->transform()->SetPosition(position);
    fresh->transform()->SetRotation(rotation);
    Shield::Replace(*controller, index, fresh);
  };
  return top->gameObject();
}

// A flat arrow lying on the table, pointing along its forward (+z): a shaft and a head in
// the arrow's own colour over a dark outline a little larger, so it reads on every table.
GameObject* BuildObjectiveArrow() {
  GameObject* arrow = GameObject::Create("ObjectiveArrow");
  auto part = [arrow](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> look, Vector3 at,
                      bool cone) {
    GameObject* piece = GameObject::Create(name);
    piece->transform()->SetParent(arrow->transform(), false);
    piece->transform()->SetLocalPosition(at);
    if (cone) {
      // The cone's axis (local y) turned onto +z; its base squashed flat onto the table.
      piece->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
      piece->transform()->SetLocalScale({1, 1, 0.2f});
    }
    piece->AddComponent<MeshRenderer>(std::move(mesh), std::move(look));
  };
  constexpr float kOutline = 0.09f;
  const auto outline = ArenaArt::Solid(ArenaArt::kOutlineColour);
  const auto fill = ArenaArt::Glow(ArenaArt::kObjectiveArrowColour);
  part("ShaftOutline", MeshShapes::Box({0.28f + 2 * kOutline, 0.04f, 0.7f + 2 * kOutline}), outline, {0, -0.03f, 0.1f},
       false);
  part("HeadOutline", MeshShapes::Cone(0.55f + 1.6f * kOutline, 0.8f + 2.4f * kOutline, 24), outline,
       {0, -0.03f, 0.85f + 0.2f * kOutline}, true);
  part("Shaft", MeshShapes::Box({0.28f, 0.05f, 0.7f}), fill, {0, 0, 0.1f}, false);
  part("Head", MeshShapes::Cone(0.55f, 0.8f, 24), fill, {0, 0, 0.85f}, true);
  arrow->SetActive(false);
  return arrow;
}

// The best win's ghost: the player's look, see-through and bright, with no body, and the
// HUD's line of time against the best under the objective.
void BuildGhost(TMK_GameController* controller, const GamePlayUiParts& ui, std::size_t look) {
  GameObject* ghost = BuildPlayerTopModel(look);
  ghost->SetName("GhostTop");
  std::vector<MeshRenderer*> renderers = ghost->GetComponentsInChildren<MeshRenderer>();
  for (MeshRenderer* r : renderers) {
    auto seeThrough = std::make_shared<Material>(*r->material);
    seeThrough->color.a = 0.38f;
    seeThrough->emission = {0.25f, 0.35f, 0.55f, 1};
    r->material = std::move(seeThrough);
  }
  ghost->SetActive(false);
  Text* split = UiStyle::MakeLabel(ui.canvas->transform(), "GhostSplit", AsIs(""), {{0.5f, 1}, {0, -350}, {600, 90}},
                                   {.size = UiStyle::FontSize::Body + 10, .bold = true});
  split->raycastTarget = false;
  split->gameObject()->SetActive(false);
  KitGhost* keeper = controller->gameObject()->AddComponent<KitGhost>();
  keeper->Controller = controller;
  keeper->Ghost = ghost;
  keeper->Split = split;
}

}  // namespace

void SetGamePlayDemoPanel(bool shown) { g_demoPanel = shown; }

void BuildGamePlayScene() {
  GameManager& session = GameManager::Instance();
  session.InitializeGame();
  World::AwakeBatch batch;
  PlaceProcessSingletons();
  Physics::IgnoreLayerCollision(PB_Bullet::kPassThroughLayer, PB_Bullet::kPassThroughLayer);
  const bool survival = session.CurrentGameMode == GameMode::SurvivalMode;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(55, -35, 0));
  sun->AddComponent<Light>();
  GameObject* centre = GameObject::Create("TableCentre");
  centre->transform()->SetPosition({0, kArenaTableTop + kArenaTopHeight / 2, 0});
  CameraFollow* rig = BuildArenaCameraRig(centre->transform());

  GameObject* controllerObject = GameObject::Create("GameController");
  controllerObject->SetTag("GameController");
  TMK_GameController* controller = controllerObject->AddComponent<TMK_GameController>();
  controller->PreviousScene = survival ? Scenes::MainMenu : Scenes::LevelSelection;
  controller->NextScene = Scenes::GamePlay;
  // Retry, next level and menu go straight to their scene: the level is already loaded
  // once, and a player who just lost wants to be back in play at once.
  controller->EnableLoadingScreen = false;
  controller->StartLevel = 1;
  controller->GameWinDelay = 1.2f;
  controller->GameLooseDelay = 1.2f;
  GamePlayUiParts ui = BuildGamePlayUi(controller, survival, g_demoPanel);

  // Levels, from the book.
  const std::optional<KitLevelBook::Book> book = KitLevelBook::Load();
  if (book) {
    for (std::size_t i = 0; i < book->levels.size(); ++i) {
      KitLevelBuild level = BuildKitLevel(book->levels[i], "Level" + std::to_string(i + 1), false);
      if (level.tutorial && Preferences::GetInt(kTipsFinishedPreference) == 0) {
        BuildTutorialOverlay(level.tutorial.get(), ui);
      }
      controller->Levels.push_back(std::move(level.data));
    }
    controller->SurvivalLevel = BuildKitLevel(book->survival, "Survival", true).data;
    if (auto* waves = controller->SurvivalLevel.LevelObject->GetComponent<SurvivalWaves>())
      waves->WaveLabel = ui.levelLabel;
    const UiArt::Icon icons[] = {UiArt::Icon::Clock, UiArt::Icon::Pocket, UiArt::Icon::Ball, UiArt::Icon::Edge};
    for (std::size_t i = 0; i < book->reasons.size(); ++i) {
      controller->Reasons.push_back(
          {UiArt::IconSprite(icons[std::min<std::size_t>(i, std::size(icons) - 1)], 150), book->reasons[i]});
    }
  }

  // The five characters: player k of the controller is character k.
  const auto& characters = KitCharacters();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    PlayerEvent* steering = nullptr;
    CanvasGroup* controls = BuildControls(ui.controlsRoot.get(), characters[i], static_cast<int>(i) + 1, steering);
    GameObject* top = BuildCharacterTop(controller, i, steering);
    top->transform()->SetPosition(centre->transform()->position());
    // Waiting off stage: the controller brings in the one it places.
    top->SetActive(false);
    controller->Players.push_back({top, controls});
  }
  controller->DeactivateOnStart = true;

  FollowMainPlayer* follow = controllerObject->AddComponent<FollowMainPlayer>();
  follow->controller = controller;
  follow->rig = rig;
  controllerObject->AddComponent<LevelBackKey>()->controller = controller;
  ObjectivePointer* pointer = controllerObject->AddComponent<ObjectivePointer>();
  pointer->Controller = controller;
  pointer->Arrow = BuildObjectiveArrow();
  if (!survival) {
    const auto player = static_cast<std::size_t>(std::max(1, session.CurrentPlayer) - 1) % characters.size();
    BuildGhost(controller, ui, static_cast<std::size_t>(characters[player].topLook));
  }
  GamePlayStartup* startup = GameObject::Create("GamePlayStartup")->AddComponent<GamePlayStartup>();
  startup->controller = controller;
  startup->levelLabel = ui.levelLabel;
  startup->levelName = ui.levelName;
  startup->extraTimeNotice = ui.extraTimeNotice;
}
