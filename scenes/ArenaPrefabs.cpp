/*
 * Assembles the arena's game objects in code: tops with their guns and paint balls, the table with
 * its knock-out zones, the bomb and the camera rig. The builders create a root object, add its
 * components, hang drawn pieces below it through Visual and return what the caller goes on to
 * configure. Rival and player tops share one path, BuildTop, which calls AddSpinner for the
 * turning part and AddPaintballGun for the weapon; the gun in turn keeps BuildPaintBall as its
 * ball factory. Meshes of fixed size are function-local statics shared between instances, while
 * those that depend on the table's radius are made for each table.
 */
#include "scenes/ArenaPrefabs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/CameraFollow.h"
#include "arena/CameraShake.h"
#include "arena/ClosingRim.h"
#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/PaintballGun.h"
#include "arena/Pockets.h"
#include "arena/RB_AI.h"
#include "arena/RB_Player.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RecoilAnimation.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Trail.h"
#include "scenes/ArenaArt.h"
#include "sounds/SoundBank.h"

using namespace ArenaArt;

namespace {
// The puff a top raises as it drops into a pocket.
void AddPuff(GameObject* pocket) {
  auto puff = pocket->AddComponent<ParticleBurst>();
  // Building the table raises no puffs; the burst waits until it is told to emit. Its lifetime
  // below is taken from RB_Collision's constant, so a change there carries over to these
  // particles.
  puff->playOnStart = false;
  puff->count = 18;
  puff->colors = {{0.85f, 0.85f, 0.9f}, {0.65f, 0.65f, 0.72f}, {1, 1, 1}};
  puff->minSpeed = 1.5f;
  puff->maxSpeed = 3.5f;
  puff->upward = 0.8f;
  puff->gravity = 1;
  puff->lifetime = RB_Collision::kPuffSeconds;
  puff->size = 0.35f;
}

// A top falls in once its centre is over the drawn hole, not when its rim grazes the edge.
constexpr float kHoleCatchRadius = 0.5f;
// Grippy surfaces: bounced and blasted tops come to rest instead of sliding off.
constexpr float kTopFriction = 0.8f;
constexpr float kTableFriction = 0.8f;
// The collider's radius, also the base of the player's mark (0.7 + 0.38 = 1.08). Two tops touch
// when their centres are 1.4 apart. The drawn rim reaches further, 0.82 + 0.07 = 0.89.
constexpr float kTopRadius = 0.7f;
constexpr float kTopMass = 5;
constexpr float kBallRadius = 0.16f;

// Keeps an object over its target's footprint: the bomb's crosshair and warning sign.
class FollowFootprint : public Behaviour {
 public:
  Ref<Transform> target;
  float height = 0;
  // Copies the local scale, which means the same size for both objects while they share a parent,
  // as the bomb and its crosshair do.
  bool matchScale = false;
  // LateUpdate comes after the frame's Update calls, so a target moved there is copied at its new
  // place and the marker does not trail a frame behind. Only x and z are taken over, so the target
  // can rise or sink without lifting the marker. Without a target the object stays where it was.
  void LateUpdate() override {
    if (!target) return;
    Vector3 p = target->position();
    transform()->SetPosition({p.x, height, p.z});
    if (matchScale) transform()->SetLocalScale(target->localScale());
  }
};

// Bursts again every time its object is shown (the blast effect).
class BurstOnShow : public Behaviour {
 public:
  void OnEnable() override {
    // The first enable emits nothing and only sets the flag; each later one emits, provided the
    // object has a ParticleBurst. The flag is set even when there is no burst.
    if (auto* burst = GetComponent<ParticleBurst>(); burst && shownBefore_) burst->Emit();
    shownBefore_ = true;
  }

 private:
  bool shownBefore_ = false;
};

// Creates a drawn child with no collider, so looks can change without touching the physics. The
// position and rotation are local to `parent`, and the piece moves, turns and scales with it.
GameObject* Visual(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material, Vector3 localPosition = {}, Quaternion localRotation = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetLocalRotation(localRotation);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// The spinning part of a top, bottom to top: a steel tip touching the table, a striped cone
// widening to the disc with its bevelled rim, a patterned crown rising to a steel hub, and
// the stem with its knob. The physics cylinder spans y -0.5..0.5; the disc reaches a little
// past it so the silhouette reads from the high camera.
void BuildTopVisual(Transform* spinner, const TopLook& look) {
  // The crown's mesh and its painted pattern both use these two radii: the texture is given 0.25 /
  // 0.8 = 0.3125, the hub's share of the crown. Changing a radius here keeps the two in step.
  constexpr float kHubRadius = 0.25f;
  constexpr float kCrownRadius = 0.8f;
  // Built on the first call and then shared by every top, since their sizes do not depend on the
  // look. The coloured materials below are made per top because the look decides them.
  static const auto shadowMesh = MeshShapes::Disc(0.42f, 32);
  static const auto tipMesh = MeshShapes::Cone(0.1f, 0.16f, 20);
  static const auto ferruleMesh = MeshShapes::Torus(0.11f, 0.035f, 20, 8);
  static const auto coneMesh = MeshShapes::Frustum(0.11f, 0.72f, 0.44f, 48);
  static const auto discMesh = MeshShapes::Cylinder(0.82f, 0.08f, 48);
  static const auto rimMesh = MeshShapes::Torus(0.82f, 0.07f, 48, 12);
  static const auto crownMesh = MeshShapes::Frustum(kCrownRadius, kHubRadius, 0.2f, 64);
  static const auto hubMesh = MeshShapes::Cylinder(kHubRadius + 0.01f, 0.06f, 24);
  static const auto stemMesh = MeshShapes::Cylinder(0.07f, 0.32f, 16);
  static const auto knobMesh = MeshShapes::Sphere(0.12f, 16, 10);

  // A soft contact shadow: the top stands on its tip rather than lying on the table.
  auto shadow = Solid({0, 0, 0, 0.35f});
  shadow->lighting = Lighting::Unlit;
  Visual("Shadow", spinner, shadowMesh, shadow, {0, -0.48f, 0});
  const std::shared_ptr<Material> metal = Metal();
  // Turned upside down so the point faces down. The cone is 0.16 high and centred at -0.42, so it
  // runs from -0.34, where the ferrule and the body begin, to -0.5, the bottom of the physics
  // cylinder. Moving one piece means moving its neighbours to keep the joints closed.
  Visual("Tip", spinner, tipMesh, metal, {0, -0.42f, 0}, Quaternion::Euler(180, 0, 0));
  Visual("Ferrule", spinner, ferruleMesh, metal, {0, -0.34f, 0});
  // Gores down the cone turn visibly from the side.
  auto cone = Solid(Color::white(), TopCone(look));
  cone->specular = 0.45f;
  cone->rim = 0.35f;
  Visual("Body", spinner, coneMesh, cone, {0, -0.12f, 0});
  auto disc = Solid(look.body);
  disc->specular = 0.5f;
  disc->rim = 0.35f;
  Visual("Disc", spinner, discMesh, disc, {0, 0.13f, 0});
  auto rim = Solid(look.cap);
  rim->specular = 0.7f;
  rim->rim = 0.4f;
  Visual("Rim", spinner, rimMesh, rim, {0, 0.16f, 0});
  auto crown = Solid(Color::white(), TopCrown(look, kHubRadius / kCrownRadius));
  crown->specular = 0.4f;
  crown->rim = 0.3f;
  Visual("Cap", spinner, crownMesh, crown, {0, 0.27f, 0});
  Visual("Hub", spinner, hubMesh, metal, {0, 0.38f, 0});
  Visual("Stem", spinner, stemMesh, metal, {0, 0.55f, 0});
  auto knob = Solid(look.cap);
  knob->specular = 0.8f;
  Visual("Knob", spinner, knobMesh, knob, {0, 0.74f, 0});
}

// The turning part of a top under `top`, spun by the Animator's "Speed" on `top`.
void AddSpinner(Transform* top, const TopLook& look) {
  // Only this child turns. The gun, the collider and the player's mark hang on `top` itself, so
  // they keep its heading while the visual spins.
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->transform()->SetParent(top, false);
  SpinAnimation* spin = spinner->AddComponent<SpinAnimation>();
  spin->degreesPerUnit = 180;
  spin->idleDegreesPerSecond = 240;
  BuildTopVisual(spinner->transform(), look);
}

// Builds the parts common to both kinds of top and returns the controller as its own type, so
// callers need no cast. T must offer CollisionSounds, PocketSound, tint and Sparks.
template <class T>
T* BuildTop(const std::string& name, const TopLook& look) {
  GameObject* go = GameObject::Create(name);
  go->SetTag("RB");
  go->SetLayer(PB_Bullet::kTopLayer);
  Rigidbody* body = go->AddComponent<Rigidbody>();
  body->SetMass(kTopMass);
  // Contacts push the top about but cannot tip or turn it; a new heading has to be set by code.
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  CylinderCollider* shape = go->AddComponent<CylinderCollider>();
  shape->SetRadius(kTopRadius);
  shape->SetHeight(kArenaTopHeight);
  shape->SetMaterial({kTopFriction, 0.3f});
  AudioSource* audio = go->AddComponent<AudioSource>();
  audio->SetOutputAudioMixerGroup("SFX");
  // Both tops of a bounce sound at once, often several pairs together, over the music.
  audio->SetVolume(0.35f);
  go->AddComponent<Animator>();

  AddSpinner(go->transform(), look);
  AddPaintballGun(go->transform());

  // Added after the body, collider, audio source, Animator and gun, so they are already there when
  // T looks for them. The sounds, tint and sparks are filled in afterwards and must not be relied
  // on by anything that runs inside AddComponent.
  T* top = go->AddComponent<T>();
  for (const char* clip : {"TopHit1", "TopHit2", "TopHit3"}) top->CollisionSounds.push_back(SoundBank::Get(clip));
  top->PocketSound = SoundBank::Get("PocketFall");
  top->tint = look.body;
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->SetParent(go->transform(), false);
  auto burst = sparks->AddComponent<ParticleBurst>();
  burst->playOnStart = false;
  burst->colors = {{1.0f, 0.95f, 0.6f}, {1.0f, 0.8f, 0.3f}, {1, 1, 1}};
  burst->minSpeed = 3;
  burst->maxSpeed = 8;
  burst->lifetime = 0.35f;
  burst->size = 0.12f;
  burst->upward = 0.2f;
  top->Sparks = burst;
  return top;
}

}  // namespace

RB_AI* BuildComputerTop(std::size_t look) {
  return BuildTop<RB_AI>("ComputerTop", ComputerLooks()[look % ComputerLooks().size()]);
}
RB_Player* BuildPlayerTop(std::size_t look) {
  // The name counts from one while the look counts from zero: with five looks, look 7 wraps to
  // index 2 and is called "Player3".
  RB_Player* top = BuildTop<RB_Player>("Player" + std::to_string(look % PlayerLooks().size() + 1),
                                       PlayerLooks()[look % PlayerLooks().size()]);
  // On the table round the top, out past its rim: it does not spin with it.
  static const auto ring = MeshShapes::Torus(kTopRadius + 0.38f, 0.11f, 48, 8);
  static const auto pool = MeshShapes::Disc(kTopRadius + 0.38f, 48);
  // Hung on the top rather than on its spinner. The table lies 0.5 below the top's centre, so the
  // ring at -0.44 is partly sunk into it, and the pool at -0.44 - 0.03 = -0.47 stays just above
  // the surface.
  GameObject* mark = Visual("PlayerMark", top->transform(), ring, Glow(kPlayerMarkColour), {0, -0.44f, 0});
  Visual("Glow", mark->transform(), pool, Glow({kPlayerMarkColour.r, kPlayerMarkColour.g, kPlayerMarkColour.b, 0.3f}),
         {0, -0.03f, 0});
  return top;
}
GameObject* BuildPlayerTopModel(std::size_t look) {
  GameObject* go = GameObject::Create("TopModel" + std::to_string(look % PlayerLooks().size() + 1));
  go->AddComponent<Animator>();
  AddSpinner(go->transform(), PlayerLooks()[look % PlayerLooks().size()]);
  return go;
}
std::shared_ptr<Texture> PlayerTopIcon(std::size_t look) { return TopIcon(PlayerLooks()[look % PlayerLooks().size()]); }

GameObject* BuildPaintBall() {
  static const auto mesh = MeshShapes::Sphere(kBallRadius, 12, 8);
  GameObject* go = GameObject::Create("PaintBall");
  go->SetLayer(PB_Bullet::kPassThroughLayer);
  Rigidbody* body = go->AddComponent<Rigidbody>();
  // Without gravity the ball flies level instead of dropping on its way. Its collider is a
  // trigger, so it reports what it meets without the physics pushing either side.
  body->SetUseGravity(false);
  body->SetMass(0.05f);
  SphereCollider* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(kBallRadius);
  sphere->SetTrigger(true);
  MeshRenderer* renderer = go->AddComponent<MeshRenderer>(mesh, Glow({1, 1, 1}));
  Trail* trail = go->AddComponent<Trail>();
  trail->time = 0.22f;
  trail->startWidth = 0.28f;
  PB_Bullet* bullet = go->AddComponent<PB_Bullet>();
  bullet->bulletSphere = renderer;
  bullet->bulletTrail = trail;
  return go;
}

PaintballGun* AddPaintballGun(Transform* top) {
  static const auto barrelMesh = MeshShapes::Cylinder(0.09f, 0.55f, 16);
  static const auto mountMesh = MeshShapes::Box({0.32f, 0.18f, 0.3f});
  GameObject* gun = GameObject::Create("Gun");
  gun->transform()->SetParent(top, false);
  // The muzzle ends up 0.25 + 0.85 = 1.1 in front of the top's centre. That is 0.4 outside its own
  // collider of radius 0.7, so a ball of radius 0.16 starts clear of the top that fires it.
  gun->transform()->SetLocalPosition({0, 0.42f, 0.25f});
  Visual("Mount", gun->transform(), mountMesh, Solid({0.2f, 0.2f, 0.24f}));
  // A cylinder stands along y; the quarter turn about x lays it along the gun's forward z axis.
  GameObject* barrel = Visual("Barrel", gun->transform(), barrelMesh, Solid({0.35f, 0.35f, 0.4f}), {0, 0.02f, 0.3f},
                              Quaternion::Euler(90, 0, 0));
  barrel->AddComponent<RecoilAnimation>()->kick = {0, -0.12f, 0};
  GameObject* muzzle = GameObject::Create("BulletSpawn");
  muzzle->transform()->SetParent(gun->transform(), false);
  muzzle->transform()->SetLocalPosition({0, 0, 0.85f});
  PaintballGun* weapon = gun->AddComponent<PaintballGun>();
  weapon->BulletSpawn = muzzle->transform();
  // The function itself is stored, not a ball: no paint ball is made until the gun calls it.
  weapon->BulletPrefab = BuildPaintBall;
  // Both lists grow together, so the same index gives a ball and a trail of the same colour.
  for (const Color& c : PaintColours()) {
    weapon->BulletMaterials.push_back(Glow(c));
    weapon->TrailMaterials.push_back(Solid(c));
  }
  return weapon;
}

GameObject* BuildArenaTable(float radius, std::shared_ptr<Material> skin) {
  // The holes keep the layout's default places whatever the radius. They lie 11.3 * 1.414 = 15.98
  // from the centre and are drawn 1.05 wide each way, so a table with a radius below about 17.03
  // needs a layout with holes of its own.
  ArenaTableLayout layout;
  layout.radius = radius;
  layout.skin = std::move(skin);
  return BuildArenaTable(layout);
}

GameObject* BuildArenaTable(const ArenaTableLayout& layout) {
  const float radius = layout.radius;
  const std::shared_ptr<Material> skin = layout.skin ? layout.skin : TableFace(TableSkin(0));
  // Parents a piece when a parent is given. The callers below then set world positions, so the
  // table stands round the world's origin wherever that parent is; the parent groups the pieces
  // but does not shift them.
  auto place = [&layout](GameObject* piece) {
    if (layout.parent) piece->transform()->SetParent(layout.parent, false);
    return piece;
  };
  GameObject* table = place(GameObject::Create("Table"));
  // The collider is 1 high and centred here, so its top face lands exactly on kArenaTableTop: 11 +
  // 0.5 = 11.5. The drawn surface sits 0.005 higher, which keeps it from flickering against the
  // base's own top face.
  table->transform()->SetPosition({0, kArenaTableTop - 0.5f, 0});
  CylinderCollider* top = table->AddComponent<CylinderCollider>();
  top->SetRadius(radius);
  top->SetHeight(1);
  top->SetMaterial({kTableFriction, 0});
  // Rings about a unit apart: close enough for the face's light per vertex to follow its
  // highlight.
  const int rings = std::max(1, static_cast<int>(std::lround(radius)));
  Visual("Surface", table->transform(), MeshShapes::Disc(radius, 96, rings), skin, {0, 0.505f, 0});
  Visual("Base", table->transform(), MeshShapes::Frustum(radius * 0.75f, radius, 1.0f, 96),
         Solid({0.16f, 0.17f, 0.22f}));
  Visual("Pillar", table->transform(), MeshShapes::Frustum(3, radius * 0.6f, 8, 48), Solid({0.12f, 0.12f, 0.16f}),
         {0, -4.5f, 0});
  GameObject* edge = Visual("Edge", table->transform(), MeshShapes::Torus(radius, 0.18f, 96, 12),
                            Glow({1.0f, 0.25f, 0.2f}), {0, 0.5f, 0});
  // Created before the pockets because its pocketGap decides how far out they stand. It is handed
  // the starting radius, the glowing edge and each pocket's transform, so it has everything that
  // marks the rim.
  Ref<ClosingRim> rim = table->AddComponent<ClosingRim>();
  rim->radius = radius;
  rim->edge = edge->transform();

  // Knock-out zones just past the rim, tall enough to catch paint balls too.
  constexpr int kRimPockets = 40;
  const float ring = radius + rim->pocketGap;
  // Each box covers its share of the circle plus 0.6, so neighbours overlap and leave no gap at
  // the corners. On a ring of 24, for example, the share is 150.8 / 40 = 3.77 and the box is 4.37
  // wide.
  const float width = 2 * Mathf::PI * ring / kRimPockets + 0.6f;
  for (int i = 0; i < kRimPockets; ++i) {
    float angle = 360.0f * static_cast<float>(i) / kRimPockets;
    GameObject* pocket = place(GameObject::Create("RimPocket" + std::to_string(i)));
    pocket->SetTag("Out");
    Quaternion facing = Quaternion::Euler(0, angle, 0);
    // The box is 3 high and centred half a unit above the table top, so at the usual height it
    // spans 10.5 to 13.5. It is turned to face outwards, with its long side along the rim.
    pocket->transform()->SetPosition(facing * Vector3(0, 0, ring) + Vector3(0, kArenaTableTop + 0.5f, 0));
    pocket->transform()->SetRotation(facing);
    pocket->AddComponent<BoxCollider>()->SetSize({width, 3, 1.2f});
    AddPuff(pocket);
    rim->pockets.emplace_back(pocket->transform());
  }
  // Holes in the table.
  static const auto holeMesh = MeshShapes::Disc(kArenaHoleRadius, 40);
  static const auto holeRim = MeshShapes::Torus(kArenaHoleRadius + 0.05f, 0.1f, 40, 10);
  int n = 0;
  for (Vector2 at : layout.holes) {
    GameObject* hole = place(GameObject::Create(std::string(kHolePocketName) + std::to_string(n++)));
    hole->SetTag("Out");
    hole->transform()->SetPosition({at.x, kArenaTableTop, at.y});
    // The zone is 0.3 high and centred on the table's surface, so half of it stands 0.15 proud
    // where a resting top can meet it. The two cylinders touch when their centres are 0.5 + 0.7 =
    // 1.2 apart.
    CylinderCollider* zone = hole->AddComponent<CylinderCollider>();
    zone->SetRadius(kHoleCatchRadius);
    zone->SetHeight(0.3f);
    AddPuff(hole);
    // The table is not cut: the hole is a dark disc at 0.02 and its glowing rim at 0.03, both
    // above the surface's 0.005 so that they are drawn over it.
    Visual("Hole", hole->transform(), holeMesh, Solid({0.02f, 0.02f, 0.04f}), {0, 0.02f, 0});
    Visual("HoleRim", hole->transform(), holeRim, Glow({1.0f, 0.3f, 0.2f}), {0, 0.03f, 0});
  }
  // Anything that leaves the table some other way ends far below.
  GameObject* abyss = place(GameObject::Create("Abyss"));
  abyss->SetTag("Out");
  abyss->transform()->SetPosition({0, -2, 0});
  // At least 400 across, and wider than that once the table's radius passes about 133, so it
  // reaches beyond the rim on large tables too.
  const float abyssSize = std::fmax(400.0f, 3 * radius);
  abyss->AddComponent<BoxCollider>()->SetSize({abyssSize, 1, abyssSize});
  return table;
}

ExplosionManager* BuildArenaBomb(Transform* parent) {
  GameObject* go = GameObject::Create("Bomb");
  if (parent) go->transform()->SetParent(parent, false);
  go->SetLayer(PB_Bullet::kPassThroughLayer);
  go->transform()->SetPosition({0, ExplosionManager::kWanderHeight, 0});
  SphereCollider* zone = go->AddComponent<SphereCollider>();
  zone->SetRadius(4);
  zone->SetTrigger(true);
  // The blast zone starts switched off, so the bomb can move among the tops without touching them
  // until the zone is enabled. Its radius of 4 is also that of the dome and of the crosshair's
  // ring; change the three together.
  zone->SetEnabled(false);
  AudioSource* audio = go->AddComponent<AudioSource>();
  audio->SetOutputAudioMixerGroup("SFX");
  audio->SetVolume(0.7f);
  Visual("Dome", go->transform(), MeshShapes::Sphere(4, 32, 16), Solid({1.0f, 0.2f, 0.1f, 0.28f}));
  Visual("Core", go->transform(), MeshShapes::Sphere(1.2f, 24, 12), Glow({1.0f, 0.35f, 0.1f}));

  GameObject* effect = GameObject::Create("ExplosionEffect");
  effect->transform()->SetParent(go->transform(), false);
  Visual("Flash", effect->transform(), MeshShapes::Sphere(4.6f, 32, 16), Glow({1.0f, 0.75f, 0.2f, 0.45f}));
  ParticleBurst* burst = effect->AddComponent<ParticleBurst>();
  burst->count = 90;
  burst->minSpeed = 5;
  burst->maxSpeed = 12;
  burst->size = 0.45f;
  burst->lifetime = 1.1f;
  // The effect is built with its burst already set and is then hidden. Showing it again is what
  // replays the particles, so it must be hidden between two blasts.
  effect->AddComponent<BurstOnShow>();
  effect->SetActive(false);

  // The crosshair and the warning are siblings of the bomb, not children, so each can be shown or
  // hidden apart from it and keep a fixed height over the table. The crosshair follows the bomb's
  // scale as well; the warning keeps its own size.
  GameObject* crosshair = GameObject::Create("Crosshair");
  if (parent) crosshair->transform()->SetParent(parent, false);
  FollowFootprint* follow = crosshair->AddComponent<FollowFootprint>();
  follow->target = go->transform();
  follow->height = kArenaTableTop + 0.04f;
  follow->matchScale = true;
  Visual("Ring", crosshair->transform(), MeshShapes::Torus(4, 0.1f, 64, 8), Glow({1, 0.15f, 0.15f}));
  Visual("BarX", crosshair->transform(), MeshShapes::Box({7, 0.04f, 0.16f}), Glow({1, 0.15f, 0.15f}));
  Visual("BarZ", crosshair->transform(), MeshShapes::Box({0.16f, 0.04f, 7}), Glow({1, 0.15f, 0.15f}));

  GameObject* warning = GameObject::Create("Warning");
  if (parent) warning->transform()->SetParent(parent, false);
  FollowFootprint* hover = warning->AddComponent<FollowFootprint>();
  hover->target = go->transform();
  hover->height = kArenaTableTop + 5.5f;
  Visual("Bar", warning->transform(), MeshShapes::Box({0.35f, 1.3f, 0.35f}), Glow({1, 0.85f, 0.1f}), {0, 0.5f, 0});
  Visual("Dot", warning->transform(), MeshShapes::Sphere(0.22f, 16, 8), Glow({1, 0.85f, 0.1f}), {0, -0.5f, 0});

  ExplosionManager* bomb = go->AddComponent<ExplosionManager>();
  bomb->Explosion = go->transform();
  bomb->ExplosionEffect = effect;
  bomb->Crosshair = crosshair;
  bomb->WarningObj = warning;
  bomb->BlastSound = SoundBank::Get("Blast");
  return bomb;
}

CameraFollow* BuildArenaCameraRig(Transform* defaultTarget) {
  GameObject* rig = GameObject::Create("CameraRig");
  // Subtracting the offset puts the rig 27 above and 14 behind the target, which must not be null.
  rig->transform()->SetPosition(defaultTarget->position() - kArenaCameraOffset);
  CameraFollow* follow = rig->AddComponent<CameraFollow>();
  follow->DefaultTarget = defaultTarget;
  follow->targetOffset = kArenaCameraOffset;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetParent(rig->transform(), false);
  // The tilt follows from the offset, so the target stays in the middle of the view if the offset
  // changes: atan2(27, 14) is about 62.6 degrees downwards.
  cameraObject->transform()->SetLocalRotation(
      Quaternion::Euler(std::atan2(-kArenaCameraOffset.y, kArenaCameraOffset.z) * Mathf::Rad2Deg, 0, 0));
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 66;
  camera->backgroundColor = {0.08f, 0.1f, 0.18f};
  // Hard hits on the player's top and blasts shake it, unless the player turned that off.
  cameraObject->AddComponent<CameraShake>();
  return follow;
}
