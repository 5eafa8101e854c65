/*
 * Puts the arena together and wires it up. The world comes first, then the gameplay canvas and the
 * menu, whose widgets are handed to the match manager and the two selectors; the last part
 * connects the buttons. Pressing start and the automatic replay run the same function, which
 * readies the chosen top, moves it to its starting place, starts the match and then the bomb. Two
 * small helpers wait for the first Update to do work that needs the finished scene, then switch
 * themselves off.
 */
#include "scenes/ArenaScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "arena/CameraFollow.h"
#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/PlayerEvent.h"
#include "arena/PlayerSelector.h"
#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "arena/TableSelector.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaArt.h"
#include "scenes/ArenaHud.h"
#include "scenes/ArenaMenu.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/ControlBinding.h"

namespace {
const Vector3 kMenuViewShift{0, 0, -10};
// The player's top starts the match back from the middle, between two spawn points, facing
// across the whole table: left alone it has the longest straight run there is before the rim.
constexpr float kPlayerStartBack = kArenaSpawnRadius;

// Builds the table buttons once the selectors have started (the table row's binding).
class TableRowStarter : public Behaviour {
 public:
  Ref<TableSelector> selector;
  void Update() override {
    if (selector) selector->InitializeTable();
    // Switching itself off makes this a single run, even when the selector is gone.
    SetEnabled(false);
  }
};

// Presses start as soon as the arena is up, when the last match asked to play again.
class StartWhenAsked : public Behaviour {
 public:
  std::function<void()> start;
  void Update() override {
    // The request is asked for before `start` is tested, so it is taken on the first update even
    // if no function was set.
    if (RB_AIManager::TakePlayAgain() && start) start();
    SetEnabled(false);
  }
};

const std::vector<std::string>& NamePool() {
  static const std::vector<std::string> names{
      "Viper", "Comet", "Blaze", "Storm",  "Raptor", "Nova", "Fang",  "Titan", "Echo",  "Drift", "Pulse", "Zephyr",
      "Rogue", "Orbit", "Spike", "Vortex", "Nimbus", "Onyx", "Quake", "Jolt",  "Ember", "Frost", "Havoc", "Gizmo"};
  return names;
}
}  // namespace

void BuildArenaScene(Transform* menuCanvas) {
  GameManager::Instance().InitializeGame();
  // Lives until the function returns, so its scope takes in the fields filled in after each
  // AddComponent as well as the components themselves.
  World::AwakeBatch batch;
  // Paint balls and the bomb share this layer, so balls ignore both each other and the bomb.
  Physics::IgnoreLayerCollision(PB_Bullet::kPassThroughLayer, PB_Bullet::kPassThroughLayer);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(55, -35, 0));
  sun->AddComponent<Light>();

  // This one material goes to the table and later to the table selector, so a texture the selector
  // sets on it shows on the table. Letting BuildArenaTable make its own skin would break that
  // link.
  auto skin = ArenaArt::TableFace(ArenaArt::TableSkin(0));
  BuildArenaTable(kArenaTableRadius, skin);

  GameObject* centre = GameObject::Create("TableCentre");
  centre->transform()->SetPosition({0, kArenaTableTop + kArenaTopHeight / 2, 0});

  // The rig's own view aims short of the centre, so the top waiting there shows above the
  // menu's lower half.
  GameObject* menuView = GameObject::Create("MenuView");
  menuView->transform()->SetPosition(centre->transform()->position() + kMenuViewShift);
  // The view point is (0, 12, -10), so the rig starts at (0, 39, -24).
  BuildArenaCameraRig(menuView->transform());

  // Spawn points on a circle, facing the middle.
  std::vector<Ref<Transform>> spawns;
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 degrees leaves 180 degrees free for the player, between the points at
    // 157.5 and 202.5. It also keeps the points off the diagonals, where the holes are.
    float angle = 360.0f * static_cast<float>(i) / 8 + 22.5f;
    GameObject* spawn = GameObject::Create("Spawn" + std::to_string(i));
    Quaternion around = Quaternion::Euler(0, angle, 0);
    spawn->transform()->SetPosition(around * Vector3(0, 0, kArenaSpawnRadius) +
                                    Vector3(0, kArenaTableTop + kArenaTopHeight / 2, 0));
    // A point at a given angle looks back at the middle when turned half a circle further.
    spawn->transform()->SetRotation(Quaternion::Euler(0, angle + 180, 0));
    spawns.emplace_back(spawn->transform());
  }

  ExplosionManager* bomb = BuildArenaBomb();
  const ArenaHud hud = BuildArenaHud();
  const ArenaMenu menu = BuildArenaMenu(menuCanvas);

  // ---- the match manager and the tops ----
  GameObject* managerObject = GameObject::Create("AIManager");
  RB_AIManager* manager = managerObject->AddComponent<RB_AIManager>();
  manager->MMCanvas = menu.canvas;
  manager->GPCanvas = hud.canvas;
  manager->Counter = hud.counter;
  manager->CountDown = hud.countDown;
  manager->PocketsText = hud.knockOuts;
  manager->BallsLeft = hud.topsLeft;
  manager->Log = hud.log;
  manager->LogText = hud.logText;
  manager->GameComplete = hud.result;
  manager->KillsFinal = hud.kills;
  manager->RewardCoins = hud.rewardCoins;
  manager->GameLooseObj = hud.loss;
  manager->GameWinObj = hud.win;
  manager->GameLooseText = hud.lossText;
  manager->DoubleCoins = hud.doubleCoins->gameObject();
  manager->AICount = static_cast<int>(kArenaRivals);
  manager->AISpawns = spawns;
  manager->DummyNames = NamePool();
  // Rivals come in looks unlike the top the player chose, on the table chosen.
  for (std::size_t rival = 0; rival < kArenaRivals; ++rival) {
    // The save is read when a rival is spawned, not when the scene is built, so a top chosen in
    // the menu in between counts. Negative values are raised to 0 before the cast, which would
    // otherwise turn them into huge indices, and too large ones wrap: 7 becomes 2. Without a save,
    // look 0 is assumed.
    manager->AIPrefabs.push_back([rival] {
      const SaveData* record = SaveData::Instance.get();
      const std::size_t top = record ? static_cast<std::size_t>(std::max(0, record->CurrentTop)) % kPlayerTopLooks : 0;
      const std::vector<std::size_t> looks =
          ArenaArt::RivalLooks(ArenaArt::PlayerLooks()[top], record ? record->CurrentPlayer : 0, kArenaRivals);
      return BuildComputerTop(looks[rival])->gameObject();
    });
  }

  GameObject* selectors = GameObject::Create("Selectors");
  PlayerSelector* tops = selectors->AddComponent<PlayerSelector>();
  const std::array<int, kPlayerTopLooks> topPrices{0, 200, 400, 700, 1000};
  for (std::size_t i = 0; i < kPlayerTopLooks; ++i) {
    // All the player tops are built up front on the same spot, so just one may be active at a
    // time. PlayerPrefabs and Tops are filled in the same order and must keep matching indices.
    RB_Player* player = BuildPlayerTop(i);
    player->p_event = hud.steering;
    player->transform()->SetPosition(centre->transform()->position());
    player->gameObject()->SetActive(i == 0);
    tops->PlayerPrefabs.emplace_back(player->gameObject());
    tops->Tops.push_back({topPrices[i], PlayerTopIcon(i), nullptr});
  }
  tops->TopPrefab = BuildSelectButton;
  tops->TopParent = menu.topRow->transform();

  TableSelector* tables = selectors->AddComponent<TableSelector>();
  const std::array<int, ArenaArt::kTableSkins> tablePrices{0, 300, 500, 800, 1200};
  for (int i = 0; i < ArenaArt::kTableSkins; ++i) {
    // The first entry reuses the texture already on the table instead of making it a second time.
    std::shared_ptr<Texture> picture = i == 0 ? skin->mainTexture : ArenaArt::TableSkin(i);
    tables->Tables.push_back({tablePrices[static_cast<std::size_t>(i)], ArenaArt::TableSwatch(i), picture});
  }
  tables->TablePrefab = BuildSelectButton;
  tables->TableParent = menu.tableRow->transform();
  tables->TableMaterial = skin;
  selectors->AddComponent<TableRowStarter>()->selector = tables;

  // ---- bindings ----
  Ref<RB_AIManager> m(manager);
  Ref<PlayerSelector> ps(tops);
  Ref<ExplosionManager> bm(bomb);
  GameObject* playerStart = GameObject::Create("PlayerStart");
  // At (0, 12, -12) with no rotation the top faces +z, which leaves 12 + 22 = 34 units to the far
  // rim.
  playerStart->transform()->SetPosition(centre->transform()->position() - Vector3(0, 0, kPlayerStartBack));
  Ref<Transform> start(playerStart->transform());
  // The order matters: InitializePlayer comes before CurrentPlayer is read, and the top is in
  // place before the match starts. The captured references are checked because the button may
  // outlive what they point to; a missing bomb merely leaves the match without one.
  auto startMatch = [m, ps, bm, start] {
    if (!m || !ps) return;
    m->ButtonPressedSFX();
    ps->InitializePlayer();
    if (ps->CurrentPlayer && start) {
      ps->CurrentPlayer->transform()->SetPosition(start->position());
      ps->CurrentPlayer->transform()->SetRotation(start->rotation());
    }
    m->StartMatch();
    if (bm) bm->InitExplosion();
  };
  menu.start->onClick.AddListener(startMatch);
  managerObject->AddComponent<StartWhenAsked>()->start = startMatch;
  BindTo(hud.playAgain->onClick, manager, &RB_AIManager::PlayAgain);
  // Two calls have to follow one press, the sound first, so this is a function of its own rather
  // than a plain binding.
  hud.doubleCoins->onClick.AddListener([m] {
    if (!m) return;
    m->ButtonPressedSFX();
    m->SHowRewardedVideo();
  });
  BindTo(hud.back->onClick, manager, &RB_AIManager::LoadCurrentLevel);
}
