/*
 * Turns a Level of the level book into an inactive tree of objects and the LevelData the
 * controller runs it from. BuildKitLevel makes the table, the spawn points, the timer and reward
 * settings, and then one marker per objective, which it passes to the helper for that kind. The
 * helper adds the objective's component to the marker, builds its pieces and links the two, so
 * that the pieces can be told apart by their owner. Survival waves are the exception: they get no
 * marker and are gathered in one component on the level's root.
 */
#include "scenes/KitLevelBuilder.h"

#include "arena/ExplosionManager.h"
#include "arena/RB_AI.h"
#include "kit/GameTutorial.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "scenes/ArenaArt.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/UiMotion.h"
#include "trials/KitObjectives.h"
#include "trials/SurvivalWaves.h"

namespace {

using namespace KitLevelBook;
using ObjectivesInfo = PellamInteractive::Tamsel::GameController::ObjectivesInfo;

constexpr float kSurface = kArenaTableTop;
const Color kGateColour{0.35f, 1.0f, 0.7f};
const Color kItemColour = ArenaArt::kStarColour;
const Color kTargetColour{1.0f, 0.35f, 0.3f};

// Maps the book's flat coordinates to the world: its y becomes z, and lift is added to the table's
// height. A spot of (3, 4) with a lift of 0.6 gives (3, kSurface + 0.6, 4).
Vector3 OnTable(Vector2 at, float lift = 0) { return {at.x, kSurface + lift, at.y}; }

// Parents without keeping the world position, so the new object starts exactly at its parent's
// place and turn.
GameObject* Child(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go;
}

// For looks only: it adds no collider, so whatever must be touched or entered needs one of its
// own.
GameObject* Shape(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, Vector3 local = {}, Quaternion rotation = {}) {
  GameObject* go = Child(parent, name);
  go->transform()->SetLocalPosition(local);
  go->transform()->SetLocalRotation(rotation);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// A glowing ring lying on the table round a piece: what the player is after.
void Halo(Transform* around, float radius, Color colour) {
  // A child of the piece, so it moves along with it; the negative offset brings it down from the
  // piece's middle towards the table.
  GameObject* halo =
      Shape(around, "Halo", MeshShapes::Torus(radius, 0.08f, 48, 8), ArenaArt::Glow(colour), {0, -0.45f, 0});
  halo->AddComponent<SpinAnimation>()->idleDegreesPerSecond = 90;
}

// The marker itself is the gate: it carries the trigger zone and the objective, and the arch,
// posts and pad are children that turn with its heading.
GameObject* Gate(Transform* marker, const Objective& o) {
  marker->gameObject()->SetName("GateMarker");
  marker->SetPosition(OnTable(o.spot.at));
  marker->SetRotation(Quaternion::Euler(0, o.spot.heading, 0));
  CylinderCollider* zone = marker->gameObject()->AddComponent<CylinderCollider>();
  // The same 1.6 as the pad's radius below, so the lit disc shows the area that counts. Change
  // both together.
  zone->SetRadius(1.6f);
  zone->SetHeight(3);
  zone->SetTrigger(true);
  // An arch of light over a glowing pad.
  Shape(marker, "Arch", MeshShapes::Torus(1.9f, 0.2f, 48, 10), ArenaArt::Glow(kGateColour), {0, 0.6f, 0},
        Quaternion::Euler(90, 0, 0));
  for (float side : {-1.0f, 1.0f}) {
    // The posts stand 1.9 to either side, the radius of the arch's ring, so that they meet it.
    Shape(marker, "Post", MeshShapes::Cylinder(0.2f, 1.6f, 16), ArenaArt::Glow(kGateColour), {side * 1.9f, 0.3f, 0});
  }
  // Lifted by 0.03, since two faces in the same plane would flicker against each other.
  Shape(marker, "Pad", MeshShapes::Disc(1.6f, 40), ArenaArt::Glow({kGateColour.r, kGateColour.g, kGateColour.b, 0.35f}),
        {0, 0.03f, 0});
  marker->gameObject()->AddComponent<GateObjective>();
  return marker->gameObject();
}

// Makes the items under the marker but does not place them. Each is paired in data.Items with a
// spot under the level, and it is the spot that has the book's position.
void Collect(Transform* marker, Transform* level, const Objective& o, TMK_GameController::LevelData& data) {
  marker->gameObject()->SetName("CollectMarker");
  CollectObjective* objective = marker->gameObject()->AddComponent<CollectObjective>();
  // One mesh, made on the first call and shared by the items of every level.
  static const auto gem = MeshShapes::Sphere(0.45f, 16, 10);
  for (std::size_t i = 0; i < o.items.size(); ++i) {
    GameObject* item = Child(marker, "Star" + std::to_string(i + 1));
    SphereCollider* zone = item->AddComponent<SphereCollider>();
    // Twice the gem's radius of 0.45, so a near pass is enough to collect it.
    zone->SetRadius(0.9f);
    zone->SetTrigger(true);
    Shape(item->transform(), "Gem", gem, ArenaArt::Glow(kItemColour), {0, 0.7f, 0});
    Shape(item->transform(), "Ring", MeshShapes::Torus(0.7f, 0.06f, 32, 8), ArenaArt::Glow(kItemColour), {0, 0.05f, 0});
    item->AddComponent<CollectibleItem>()->Owner = objective;
    objective->Items.emplace_back(item);
    // Numbered by the level's whole item list, while the stars start again at 1 for each marker.
    // With two collecting objectives of 3 and 2 items, the second has Star1 and Star2 at ItemSpot4
    // and ItemSpot5.
    GameObject* spot = Child(level, "ItemSpot" + std::to_string(data.Items.size() + 1));
    spot->transform()->SetPosition(OnTable(o.items[i]));
    data.Items.push_back({item, spot->transform()});
  }
}

void KnockOut(Transform* marker, const Objective& o) {
  marker->gameObject()->SetName("KnockOutMarker");
  KnockOutObjective* objective = marker->gameObject()->AddComponent<KnockOutObjective>();
  for (const Target& t : o.targets) {
    RB_AI* top = BuildComputerTop(static_cast<std::size_t>(t.look));
    GameObject* go = top->gameObject();
    go->SetName(t.name);
    go->transform()->SetParent(marker, false);
    // Raised by half a top's height, because its origin is at its middle; the players' spawns are
    // lifted the same way.
    go->transform()->SetPosition(OnTable(t.spot.at, kArenaTopHeight / 2));
    go->transform()->SetRotation(Quaternion::Euler(0, t.spot.heading, 0));
    Halo(go->transform(), 1.1f, kTargetColour);
    // Only roaming targets get a KitRival, and with it shooting; the others are left as
    // BuildComputerTop made them.
    if (t.roams) go->AddComponent<KitRival>()->shoots = true;
    objective->Targets.emplace_back(go);
  }
}

void Ball(Transform* marker, const Objective& o) {
  marker->gameObject()->SetName("BallMarker");
  BallObjective* objective = marker->gameObject()->AddComponent<BallObjective>();
  constexpr float kRadius = 0.6f;
  GameObject* ball = Child(marker, "Ball");
  // One radius up, so the ball starts resting on the table and not sunk into it.
  ball->transform()->SetPosition(OnTable(o.spot.at, kRadius));
  Rigidbody* body = ball->AddComponent<Rigidbody>();
  body->SetMass(1.5f);
  body->SetDrag(0.4f);
  SphereCollider* shape = ball->AddComponent<SphereCollider>();
  shape->SetRadius(kRadius);
  shape->SetMaterial({0.5f, 0.4f});
  auto look = ArenaArt::Solid(Color::white(),
                              ProceduralTexture::Checker(128, 6, {1, 1, 1}, {0.2f, 0.6f, 1}).ToTexture({false, true}));
  look->specular = 0.6f;
  ball->AddComponent<MeshRenderer>(MeshShapes::Sphere(kRadius, 24, 16), look);
  // Links the ball to its objective, as the items are linked to theirs.
  ball->AddComponent<PocketBall>()->Owner = objective;
  objective->Ball = ball;
}

// The bomb is placed under the level and not under the marker; the objective only keeps a
// reference to it. The instruction is the value already registered for this objective, not the raw
// text of the book.
void Survive(Transform* marker, Transform* level, const Objective& o, const std::string& instruction) {
  marker->gameObject()->SetName("SurviveMarker");
  SurviveObjective* objective = marker->gameObject()->AddComponent<SurviveObjective>();
  objective->Seconds = o.seconds;
  objective->Instruction = instruction;
  ExplosionManager* bomb = BuildArenaBomb(level);
  objective->Bomb = bomb;
}

}  // namespace

// Name serves as the object's name and as the stem of its text keys, so it must differ from level
// to level; two levels of one name would write to the same keys.
KitLevelBuild BuildKitLevel(const Level& level, const std::string& name, bool survival) {
  KitLevelBuild build;
  auto& data = build.data;
  // The level's texts join the text tables under keys of its own.
  const std::string texts = "kitLevel." + name;
  data.LevelName = Remember(texts + ".name", level.name, level.nameZh);
  data.LevelBrief = Remember(texts + ".brief", level.brief, level.briefZh);
  GameObject* root = GameObject::Create(name);
  data.LevelObject = root;
  Transform* r = root->transform();

  ArenaTableLayout layout;
  layout.radius = level.tableRadius;
  layout.skin = ArenaArt::TableFace(ArenaArt::TableSkin(level.skin));
  layout.holes = level.holes;
  layout.parent = r;
  BuildArenaTable(layout);

  // The primary spawn lives under a holder of its own, which activation removes.
  auto spawnAt = [](Transform* parent, const std::string& spotName, const Spot& spot) {
    GameObject* go = Child(parent, spotName);
    go->transform()->SetPosition(OnTable(spot.at, kArenaTopHeight / 2));
    go->transform()->SetRotation(Quaternion::Euler(0, spot.heading, 0));
    return go->transform();
  };
  GameObject* holder = GameObject::Create(name + "Spawns");
  data.PrimaryPlayer = {level.player.index, spawnAt(holder->transform(), "PrimarySpawn", level.player.spot)};
  // Secondary spawns hang on the level's root, unlike the primary one, so they stay with the
  // level. An empty list turns the secondary players off.
  data.EnableSecondaryPlayers = !level.secondary.empty();
  for (std::size_t i = 0; i < level.secondary.size(); ++i) {
    data.SecondaryPlayers.push_back(
        {level.secondary[i].index, spawnAt(r, "SecondarySpawn" + std::to_string(i + 1), level.secondary[i].spot)});
  }

  data.EnableTimer = level.timer;
  // Without a countdown the level still has a length, so it pays its full-time tier.
  data.Minutes = level.timer ? level.minutes : 1;
  data.Seconds = level.timer ? level.seconds : 0;
  data.EnableRewards = !level.rewards.empty();
  if (data.EnableRewards) {
    // One Coins entry holds all the tiers: a tier of 50 to 100 percent paying 30 becomes the
    // condition {{50, 100}, 30}. With no tiers in the book the list stays empty.
    data.LevelRewards.push_back({CurrencyTypes::Coins, {}});
    for (const RewardTier& tier : level.rewards) {
      data.LevelRewards.back().RewardConditions.push_back({{tier.minPercent, tier.maxPercent}, tier.coins});
    }
  }

  int n = 0;
  for (const Objective& o : level.objectives) {
    data.Objectives.emplace_back();
    // Good for this pass only, since the next emplace_back may move the entries. Collect adds to
    // data.Items and leaves this list alone.
    ObjectivesInfo& info = data.Objectives.back();
    // Counts waves too, so the number in a text key is the objective's place in the book.
    ++n;
    info.Instruction = Remember(texts + ".objective" + std::to_string(n), o.instruction, o.instructionZh);
    // Waves run from the level itself; their objectives have no marker.
    if (o.kind == ObjectiveKind::Wave) continue;
    GameObject* marker = Child(r, "Objective" + std::to_string(n));
    switch (o.kind) {
      case ObjectiveKind::Tutorial:
        marker->SetName("TutorialMarker");
        // Starts without instructions; it is returned in build.tutorial so that the caller can
        // have BuildTutorialOverlay fill it.
        build.tutorial = marker->AddComponent<GameTutorial>();
        break;
      case ObjectiveKind::Gate:
        Gate(marker->transform(), o);
        break;
      case ObjectiveKind::Collect:
        Collect(marker->transform(), r, o, data);
        break;
      case ObjectiveKind::KnockOut:
        KnockOut(marker->transform(), o);
        break;
      case ObjectiveKind::Ball:
        Ball(marker->transform(), o);
        break;
      case ObjectiveKind::Survive:
        Survive(marker->transform(), r, o, info.Instruction);
        break;
      case ObjectiveKind::Wave:
        break;
    }
    info.ObjectiveMarker = marker;
  }
  if (survival) {
    SurvivalWaves* waves = root->AddComponent<SurvivalWaves>();
    for (const Objective& o : level.objectives) {
      // Waves keep the book's order. A wave without a length of its own gets 25 seconds: 0 becomes
      // 25, and 40 stays 40.
      if (o.kind == ObjectiveKind::Wave) waves->Waves.push_back({o.rivals, o.seconds > 0 ? o.seconds : 25.0f});
    }
    // Keeps rivals well inside the rim: on a table of radius 10 they appear 6 from the middle.
    waves->SpawnRadius = level.tableRadius * 0.6f;
    waves->TableTop = kSurface + kArenaTopHeight / 2;
    // Not a stored object but a function: each call builds a new top with the look asked for.
    waves->RivalPrefab = [](int look) { return BuildComputerTop(static_cast<std::size_t>(look))->gameObject(); };
  }
  // The finished level waits switched off until it is activated. The spawn holder is not under
  // this root, so it is not affected.
  root->SetActive(false);
  return build;
}
