#include "scenes/ArenaScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "arena/CameraFollow.h"
#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/PaintballGun.h"
#include "arena/PlayerEvent.h"
#include "arena/PlayerSelector.h"
#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "arena/Table.h"
#include "arena/TableSelector.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RecoilAnimation.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/Trail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiArt.h"
#include "scenes/UiStyle.h"

namespace {
// Holes on the diagonals, outside the spawn ring, where tops only go when pushed. A top
// falls in once its centre is over the drawn hole, not when its rim grazes the edge.
constexpr float kHoleOffset = 11.3f;
constexpr float kHoleRadius = 1.05f;
constexpr float kHoleCatchRadius = 0.5f;
// Grippy surfaces: bounced and blasted tops come to rest instead of sliding off.
constexpr float kTopFriction = 0.8f;
constexpr float kTableFriction = 0.8f;
constexpr float kTopRadius = 0.7f;
constexpr float kTopHeight = 1.0f;
constexpr float kTopMass = 5;
constexpr int kTopLayer = 8;
constexpr int kPassLayer = 10;
const Vector3 kCameraOffset{0, -17, 12};
const Vector3 kMenuViewShift{0, 0, -10};

// ---- small scene helpers (what an editor would set up) ----

// Keeps an object over its target's footprint: the bomb's crosshair and warning sign.
class FollowFootprint : public Behaviour {
 public:
  Ref<Transform> target;
  float height = 0;
  bool matchScale = false;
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
    if (auto* burst = GetComponent<ParticleBurst>(); burst && shownBefore_) burst->Emit();
    shownBefore_ = true;
  }

 private:
  bool shownBefore_ = false;
};

// Lines its children up in a centred row, in sibling order (the selection rows).
class RowLayout : public Behaviour {
 public:
  float spacing = 200;
  void Update() override {
    const auto& children = transform()->children();
    float n = static_cast<float>(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (auto* rect = children[i]->gameObject()->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({(static_cast<float>(i) - (n - 1) / 2) * spacing, 0});
      }
    }
  }
};

// Keeps a drop shadow saying what its label says: the counters change as the match goes.
class EchoText : public Behaviour {
 public:
  Ref<Text> source;
  void LateUpdate() override {
    auto* own = GetComponent<Text>();
    if (source && own && own->text != source->text) own->text = source->text;
  }
};

// Builds the table buttons once the selectors have started (the table row's binding).
class TableRowStarter : public Behaviour {
 public:
  Ref<TableSelector> selector;
  void Update() override {
    if (selector) selector->InitializeTable();
    SetEnabled(false);
  }
};

std::shared_ptr<Material> Mat(Color c, std::shared_ptr<Texture> texture = nullptr) { return Material::Create(c, std::move(texture)); }
std::shared_ptr<Material> Glow(Color c) {
  auto m = Material::Create(c);
  m->emission = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f};
  return m;
}

GameObject* Visual(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   Vector3 localPosition = {}, Quaternion localRotation = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetLocalRotation(localRotation);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// ---- tops ----

struct TopLook {
  Color body;
  Color cap;
  Color accent;
  int pattern;  // 0 rays, 1 rings, 2 stripes, 3 checker
};

const std::array<TopLook, 7> kComputerLooks{{
    {{0.85f, 0.15f, 0.15f}, {1.0f, 0.85f, 0.2f}, {0.3f, 0.05f, 0.05f}, 0},
    {{0.15f, 0.35f, 0.9f}, {0.6f, 0.9f, 1.0f}, {0.05f, 0.1f, 0.35f}, 1},
    {{0.1f, 0.7f, 0.3f}, {0.95f, 0.95f, 0.3f}, {0.02f, 0.25f, 0.1f}, 2},
    {{0.6f, 0.2f, 0.8f}, {1.0f, 0.6f, 0.95f}, {0.2f, 0.05f, 0.3f}, 3},
    {{1.0f, 0.55f, 0.1f}, {0.2f, 0.2f, 0.2f}, {0.4f, 0.2f, 0.0f}, 0},
    {{0.1f, 0.75f, 0.8f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.3f, 0.35f}, 2},
    {{0.25f, 0.25f, 0.28f}, {0.95f, 0.25f, 0.5f}, {0.05f, 0.05f, 0.06f}, 1},
}};
const std::array<TopLook, 5> kPlayerLooks{{
    {{0.95f, 0.95f, 0.98f}, {0.1f, 0.6f, 1.0f}, {0.2f, 0.25f, 0.35f}, 0},
    {{1.0f, 0.8f, 0.1f}, {0.9f, 0.2f, 0.1f}, {0.45f, 0.3f, 0.0f}, 1},
    {{0.2f, 0.9f, 0.6f}, {0.1f, 0.2f, 0.5f}, {0.0f, 0.3f, 0.2f}, 3},
    {{0.9f, 0.3f, 0.6f}, {1.0f, 1.0f, 0.6f}, {0.35f, 0.05f, 0.2f}, 2},
    {{0.35f, 0.2f, 0.9f}, {0.3f, 1.0f, 0.9f}, {0.1f, 0.05f, 0.3f}, 0},
}};

// A swept comet over the cap's pattern: rings and rays look the same turned, this mark does not,
// so the spin shows even on the symmetric patterns.
void PaintSpinMark(PixelImage& picture, Color ink) {
  const float half = static_cast<float>(picture.width()) / 2;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
      float r = std::sqrt(dx * dx + dy * dy);
      float along = std::atan2(dy, dx) / (2 * Mathf::PI) + 0.5f;  // 0..1 around the cap
      if (along > 0.3f) continue;
      // Thick at the head, thinning towards the tail, edges softened over about a pixel.
      float width = 0.04f + 0.13f * (1 - along / 0.3f);
      float cover = Mathf::Clamp01((width - std::fabs(r - 0.7f)) * half);
      if (cover > 0) picture.Blend(x, y, {ink.r, ink.g, ink.b, cover});
    }
  }
}

PixelImage CapPicture(const TopLook& look, int size) {
  PixelImage picture;
  switch (look.pattern) {
    case 1: picture = ProceduralTexture::Rings(size, look.cap, look.body, 4); break;
    case 2: picture = ProceduralTexture::Stripes(size, size, look.cap, look.body, 4, 30); break;
    case 3: picture = ProceduralTexture::Checker(size, 6, look.cap, look.body); break;
    default: picture = ProceduralTexture::Rays(size, look.cap, look.body, 8); break;
  }
  PaintSpinMark(picture, look.accent);
  return picture;
}

// The cap as the selection tile shows it: pattern, a bright bevel in the cap colour, a dark
// outline, and the metal stem in the middle.
std::shared_ptr<Texture> TopIcon(const TopLook& look) {
  PixelImage picture = CapPicture(look, 128);
  const Color metal{0.82f, 0.84f, 0.9f};
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
      float r = std::sqrt(dx * dx + dy * dy);
      Color c = picture.Get(x, y);
      if (r > 62) c = Color::clear();
      else if (r > 58) c = look.accent;
      else if (r > 51) c = Color::Lerp(look.cap, Color::white(), 0.25f * (58 - r) / 7);
      else if (r < 9) c = Color::Lerp(metal, Color::white(), (9 - r) / 12);
      else if (r < 12) c = {0.3f, 0.32f, 0.38f};
      picture.Set(x, y, c);
    }
  }
  return picture.ToTexture();
}

GameObject* BuildBall() {
  static const auto mesh = MeshShapes::Sphere(0.16f, 12, 8);
  GameObject* go = GameObject::Create("PaintBall");
  go->SetLayer(kPassLayer);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(0.05f);
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(0.16f);
  sphere->SetTrigger(true);
  auto* renderer = go->AddComponent<MeshRenderer>(mesh, Glow({1, 1, 1}));
  auto* trail = go->AddComponent<Trail>();
  trail->time = 0.22f;
  trail->startWidth = 0.28f;
  auto* bullet = go->AddComponent<PB_Bullet>();
  bullet->bulletSphere = renderer;
  bullet->bulletTrail = trail;
  return go;
}

const std::vector<Color>& PaintColours() {
  static const std::vector<Color> colours{{1, 0.2f, 0.3f}, {0.2f, 0.8f, 1}, {1, 0.9f, 0.2f}, {0.4f, 1, 0.3f}, {1, 0.45f, 0.9f}, {1, 0.6f, 0.1f}};
  return colours;
}

void AddGun(Transform* top) {
  static const auto barrelMesh = MeshShapes::Cylinder(0.09f, 0.55f, 16);
  static const auto mountMesh = MeshShapes::Box({0.32f, 0.18f, 0.3f});
  GameObject* gun = GameObject::Create("Gun");
  gun->transform()->SetParent(top, false);
  gun->transform()->SetLocalPosition({0, 0.42f, 0.25f});
  Visual("Mount", gun->transform(), mountMesh, Mat({0.2f, 0.2f, 0.24f}));
  GameObject* barrel = Visual("Barrel", gun->transform(), barrelMesh, Mat({0.35f, 0.35f, 0.4f}), {0, 0.02f, 0.3f},
                              Quaternion::Euler(90, 0, 0));
  barrel->AddComponent<RecoilAnimation>()->kick = {0, -0.12f, 0};
  GameObject* muzzle = GameObject::Create("BulletSpawn");
  muzzle->transform()->SetParent(gun->transform(), false);
  muzzle->transform()->SetLocalPosition({0, 0, 0.85f});
  auto* weapon = gun->AddComponent<PaintballGun>();
  weapon->BulletSpawn = muzzle->transform();
  weapon->BulletPrefab = BuildBall;
  for (const Color& c : PaintColours()) {
    weapon->BulletMaterials.push_back(Glow(c));
    weapon->TrailMaterials.push_back(Mat(c));
  }
}

// Polished steel for the tip, collar and stem.
std::shared_ptr<Material> Metal() {
  auto m = Mat({0.78f, 0.8f, 0.86f});
  m->specular = 0.9f;
  m->rim = 0.45f;
  return m;
}

// The plate picture unrolled around a cone's side (u around, v from the inner radius down to
// the edge), so the pattern runs on over the sloping crown as it would over a flat cap.
PixelImage AroundCone(const PixelImage& plate, float innerFraction, int width, int height) {
  PixelImage side(width, height);
  for (int y = 0; y < height; ++y) {
    float fraction = Mathf::Lerp(innerFraction, 0.99f, (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
    for (int x = 0; x < width; ++x) {
      float a = 2 * Mathf::PI * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      float px = (0.5f + 0.5f * fraction * std::cos(a)) * static_cast<float>(plate.width());
      float py = (0.5f - 0.5f * fraction * std::sin(a)) * static_cast<float>(plate.height());
      side.Set(x, y, plate.Get(std::min(static_cast<int>(px), plate.width() - 1), std::min(static_cast<int>(py), plate.height() - 1)));
    }
  }
  return side;
}

// The spinning part of a top, bottom to top: a steel tip touching the table, a striped cone
// widening to the disc with its bevelled rim, a patterned crown rising to a steel hub, and
// the stem with its knob. The physics cylinder spans y -0.5..0.5; the disc reaches a little
// past it so the silhouette reads from the high camera.
void BuildTopVisual(Transform* spinner, const TopLook& look) {
  constexpr float kHubRadius = 0.25f;
  constexpr float kCrownRadius = 0.8f;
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
  auto shadow = Mat({0, 0, 0, 0.35f});
  shadow->unlit = true;
  Visual("Shadow", spinner, shadowMesh, shadow, {0, -0.48f, 0});
  const std::shared_ptr<Material> metal = Metal();
  Visual("Tip", spinner, tipMesh, metal, {0, -0.42f, 0}, Quaternion::Euler(180, 0, 0));
  Visual("Ferrule", spinner, ferruleMesh, metal, {0, -0.34f, 0});
  // Gores down the cone, in the body colour and a deeper shade of it, turn visibly from the side.
  Color deep = Color::Lerp(look.body, look.accent, 0.45f);
  auto cone = Mat(Color::white(), ProceduralTexture::Stripes(64, 64, look.body, deep, 3).ToTexture({false, true}));
  cone->specular = 0.45f;
  cone->rim = 0.35f;
  Visual("Body", spinner, coneMesh, cone, {0, -0.12f, 0});
  auto disc = Mat(look.body);
  disc->specular = 0.5f;
  disc->rim = 0.35f;
  Visual("Disc", spinner, discMesh, disc, {0, 0.13f, 0});
  auto rim = Mat(look.cap);
  rim->specular = 0.7f;
  rim->rim = 0.4f;
  Visual("Rim", spinner, rimMesh, rim, {0, 0.16f, 0});
  auto crown = Mat(Color::white(), AroundCone(CapPicture(look, 256), kHubRadius / kCrownRadius, 256, 64).ToTexture({false, true}));
  crown->specular = 0.4f;
  crown->rim = 0.3f;
  Visual("Cap", spinner, crownMesh, crown, {0, 0.27f, 0});
  Visual("Hub", spinner, hubMesh, metal, {0, 0.38f, 0});
  Visual("Stem", spinner, stemMesh, metal, {0, 0.55f, 0});
  auto knob = Mat(look.cap);
  knob->specular = 0.8f;
  Visual("Knob", spinner, knobMesh, knob, {0, 0.74f, 0});
}

template <class T>
T* BuildTop(const std::string& name, const TopLook& look) {
  GameObject* go = GameObject::Create(name);
  go->SetTag("RB");
  go->SetLayer(kTopLayer);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(kTopMass);
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* shape = go->AddComponent<CylinderCollider>();
  shape->SetRadius(kTopRadius);
  shape->SetHeight(kTopHeight);
  shape->SetMaterial({kTopFriction, 0.3f});
  auto* audio = go->AddComponent<AudioSource>();
  audio->SetOutputAudioMixerGroup("SFX");
  // Both tops of a bounce sound at once, often several pairs together, over the music.
  audio->SetVolume(0.35f);
  go->AddComponent<Animator>();

  GameObject* spinner = GameObject::Create("Spinner");
  spinner->transform()->SetParent(go->transform(), false);
  auto* spin = spinner->AddComponent<SpinAnimation>();
  spin->degreesPerUnit = 180;
  spin->idleDegreesPerSecond = 240;
  BuildTopVisual(spinner->transform(), look);
  AddGun(go->transform());

  auto* top = go->AddComponent<T>();
  for (const char* clip : {"TopHit1", "TopHit2", "TopHit3"}) top->CollisionSounds.push_back(SoundBank::Get(clip));
  top->PocketSound = SoundBank::Get("PocketFall");
  return top;
}

// ---- the table and its pockets ----

std::shared_ptr<Texture> Skin(int index) {
  constexpr int kSize = 512;
  PixelImage picture;
  switch (index) {
    case 0: picture = ProceduralTexture::Rings(kSize, {0.2f, 0.55f, 0.9f}, {0.14f, 0.42f, 0.78f}, 7); break;
    case 1: picture = ProceduralTexture::Rays(kSize, {0.95f, 0.75f, 0.25f}, {0.9f, 0.45f, 0.2f}, 12); break;
    case 2: picture = ProceduralTexture::Checker(kSize, 10, {0.25f, 0.7f, 0.35f}, {0.18f, 0.55f, 0.28f}); break;
    case 3: picture = ProceduralTexture::Stripes(kSize, kSize, {0.55f, 0.3f, 0.75f}, {0.42f, 0.22f, 0.62f}, 8, 45); break;
    default: picture = ProceduralTexture::Noise(kSize, {0.75f, 0.78f, 0.82f}, {0.45f, 0.5f, 0.58f}, 6, 11); break;
  }
  return picture.ToTexture({false, true});
}

void BuildTable(const std::shared_ptr<Material>& skin, float radius = kArenaTableRadius) {
  GameObject* table = GameObject::Create("Table");
  table->transform()->SetPosition({0, kArenaTableTop - 0.5f, 0});
  auto* top = table->AddComponent<CylinderCollider>();
  top->SetRadius(radius);
  top->SetHeight(1);
  top->SetMaterial({kTableFriction, 0});
  Visual("Surface", table->transform(), MeshShapes::Disc(radius, 96), skin, {0, 0.505f, 0});
  Visual("Base", table->transform(), MeshShapes::Frustum(radius * 0.75f, radius, 1.0f, 96), Mat({0.16f, 0.17f, 0.22f}));
  Visual("Pillar", table->transform(), MeshShapes::Frustum(3, radius * 0.6f, 8, 48), Mat({0.12f, 0.12f, 0.16f}), {0, -4.5f, 0});
  Visual("Edge", table->transform(), MeshShapes::Torus(radius, 0.18f, 96, 12), Glow({1.0f, 0.25f, 0.2f}), {0, 0.5f, 0});

  // Knock-out zones just past the rim, tall enough to catch paint balls too.
  constexpr int kRimPockets = 40;
  const float ring = radius + 0.9f;
  const float width = 2 * 3.14159265f * ring / kRimPockets + 0.6f;
  for (int i = 0; i < kRimPockets; ++i) {
    float angle = 360.0f * static_cast<float>(i) / kRimPockets;
    GameObject* pocket = GameObject::Create("RimPocket" + std::to_string(i));
    pocket->SetTag("Out");
    Quaternion facing = Quaternion::Euler(0, angle, 0);
    pocket->transform()->SetPosition(facing * Vector3(0, 0, ring) + Vector3(0, kArenaTableTop + 0.5f, 0));
    pocket->transform()->SetRotation(facing);
    pocket->AddComponent<BoxCollider>()->SetSize({width, 3, 1.2f});
  }
  // Holes in the table.
  static const auto holeMesh = MeshShapes::Disc(kHoleRadius, 40);
  static const auto holeRim = MeshShapes::Torus(kHoleRadius + 0.05f, 0.1f, 40, 10);
  int n = 0;
  constexpr float d = kHoleOffset;
  for (Vector3 at : {Vector3(d, 0, d), Vector3(-d, 0, d), Vector3(d, 0, -d), Vector3(-d, 0, -d)}) {
    GameObject* hole = GameObject::Create("HolePocket" + std::to_string(n++));
    hole->SetTag("Out");
    hole->transform()->SetPosition(at + Vector3(0, kArenaTableTop, 0));
    auto* zone = hole->AddComponent<CylinderCollider>();
    zone->SetRadius(kHoleCatchRadius);
    zone->SetHeight(0.3f);
    Visual("Hole", hole->transform(), holeMesh, Mat({0.02f, 0.02f, 0.04f}), {0, 0.02f, 0});
    Visual("HoleRim", hole->transform(), holeRim, Glow({1.0f, 0.3f, 0.2f}), {0, 0.03f, 0});
  }
  // Anything that leaves the table some other way ends far below.
  GameObject* abyss = GameObject::Create("Abyss");
  abyss->SetTag("Out");
  abyss->transform()->SetPosition({0, -2, 0});
  const float abyssSize = std::fmax(400.0f, 3 * radius);
  abyss->AddComponent<BoxCollider>()->SetSize({abyssSize, 1, abyssSize});
}

ExplosionManager* BuildBomb() {
  GameObject* go = GameObject::Create("Bomb");
  go->SetLayer(kPassLayer);
  go->transform()->SetPosition({0, ExplosionManager::kWanderHeight, 0});
  auto* zone = go->AddComponent<SphereCollider>();
  zone->SetRadius(4);
  zone->SetTrigger(true);
  zone->SetEnabled(false);
  auto* audio = go->AddComponent<AudioSource>();
  audio->SetOutputAudioMixerGroup("SFX");
  audio->SetVolume(0.7f);
  Visual("Dome", go->transform(), MeshShapes::Sphere(4, 32, 16), Mat({1.0f, 0.2f, 0.1f, 0.28f}));
  Visual("Core", go->transform(), MeshShapes::Sphere(1.2f, 24, 12), Glow({1.0f, 0.35f, 0.1f}));

  GameObject* effect = GameObject::Create("ExplosionEffect");
  effect->transform()->SetParent(go->transform(), false);
  Visual("Flash", effect->transform(), MeshShapes::Sphere(4.6f, 32, 16), Glow({1.0f, 0.75f, 0.2f, 0.45f}));
  auto* burst = effect->AddComponent<ParticleBurst>();
  burst->count = 90;
  burst->minSpeed = 5;
  burst->maxSpeed = 12;
  burst->size = 0.45f;
  burst->lifetime = 1.1f;
  effect->AddComponent<BurstOnShow>();
  effect->SetActive(false);

  GameObject* crosshair = GameObject::Create("Crosshair");
  auto* follow = crosshair->AddComponent<FollowFootprint>();
  follow->target = go->transform();
  follow->height = kArenaTableTop + 0.04f;
  follow->matchScale = true;
  Visual("Ring", crosshair->transform(), MeshShapes::Torus(4, 0.1f, 64, 8), Glow({1, 0.15f, 0.15f}));
  Visual("BarX", crosshair->transform(), MeshShapes::Box({7, 0.04f, 0.16f}), Glow({1, 0.15f, 0.15f}));
  Visual("BarZ", crosshair->transform(), MeshShapes::Box({0.16f, 0.04f, 7}), Glow({1, 0.15f, 0.15f}));

  GameObject* warning = GameObject::Create("Warning");
  auto* hover = warning->AddComponent<FollowFootprint>();
  hover->target = go->transform();
  hover->height = kArenaTableTop + 5.5f;
  Visual("Bar", warning->transform(), MeshShapes::Box({0.35f, 1.3f, 0.35f}), Glow({1, 0.85f, 0.1f}), {0, 0.5f, 0});
  Visual("Dot", warning->transform(), MeshShapes::Sphere(0.22f, 16, 8), Glow({1, 0.85f, 0.1f}), {0, -0.5f, 0});

  auto* bomb = go->AddComponent<ExplosionManager>();
  bomb->Explosion = go->transform();
  bomb->ExplosionEffect = effect;
  bomb->Crosshair = crosshair;
  bomb->WarningObj = warning;
  bomb->BlastSound = SoundBank::Get("Blast");
  return bomb;
}

// ---- selection buttons ----

GameObject* BuildSelectButton() {
  using namespace UiStyle;
  constexpr float kSize = 150;
  GameObject* go = GameObject::Create("SelectButton");
  auto* rect = go->AddComponent<RectTransform>();
  rect->sizeDelta = {kSize, kSize};
  // The face takes the touches; the inner plate carries the tint, so a locked item greys out.
  Image* face = go->AddComponent<Image>();
  face->sprite = UiArt::Panel(kSize, kSize, {Palette::CardBorder, Palette::CardBottom, Color::clear(), 0, 30});
  auto* table = go->AddComponent<Table>();
  table->TableButton = go->AddComponent<Button>();
  Image* highlight = MakeImage(go->transform(), "Highlight", {{0.5f, 0.5f}, {0, 0}, {kSize + 20, kSize + 20}},
                               UiArt::Panel(kSize + 20, kSize + 20, {Palette::Gold, {1.0f, 0.55f, 0.1f}, {1, 0.95f, 0.7f}, 4, 38}));
  Image* plate = MakeImage(go->transform(), "Back", {{0.5f, 0.5f}, {0, 0}, {kSize - 10, kSize - 10}},
                           UiArt::Panel(kSize - 10, kSize - 10, {{0.16f, 0.14f, 0.34f}, {0.08f, 0.06f, 0.2f}, Color::clear(), 0, 26}));
  table->TableButton->targetGraphic = plate;
  table->TableButton->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1};
  table->TableButton->colors.disabledColor = {0.5f, 0.5f, 0.58f, 1};
  table->TableIcon = MakeImage(go->transform(), "Icon", {{0.5f, 0.5f}, {0, 4}, {kSize - 30, kSize - 30}}, nullptr);
  table->TableIcon->preserveAspect = true;
  table->HighlightState = highlight->gameObject();
  // The buy button covers the lower part of the item.
  GameObject* buyObject = MakeNode(go->transform(), "PriceButton", {{0.5f, 0}, {0, -14}, {kSize, 54}});
  Image* buyFace = buyObject->AddComponent<Image>();
  UiArt::PanelLook buyLook = ButtonLook(ButtonKind::Primary);
  buyLook.radius = 27;
  buyLook.borderWidth = 3;
  buyFace->sprite = UiArt::Panel(kSize, 54, buyLook);
  auto* buy = buyObject->AddComponent<Button>();
  buy->targetGraphic = buyFace;
  buy->colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.85f};
  MakeImage(buyObject->transform(), "Coin", {{0, 0.5f}, {6, 0}, {42, 42}}, UiArt::Coin());
  table->PriceText =
      MakeLabel(buyObject->transform(), "Price", "0", {{1, 0.5f}, {-10, 0}, {96, 50}}, {.size = 34, .bold = true});
  table->PriceButton = buyObject;
  buy->onClick.AddListener([ref = Ref<Table>(table)] {
    if (ref) ref->PurchaseTable();
  });
  table->TableButton->onClick.AddListener([ref = Ref<Table>(table)] {
    if (ref) ref->SelectTable();
  });
  return go;
}

// A row of selection buttons with its heading above it; `bottom` is the row's lower edge.
RectTransform* SelectionRow(Transform* parent, const std::string& name, const std::string& heading, float bottom) {
  using namespace UiStyle;
  MakeLabel(parent, name + "Heading", heading, {{0.5f, 0}, {0, bottom + 176}, {1000, 50}},
            {.size = FontSize::Caption + 4, .color = Palette::InkSoft, .bold = true});
  GameObject* row = MakeNode(parent, name, {{0.5f, 0}, {0, bottom}, {1040, 170}});
  row->AddComponent<RowLayout>()->spacing = 180;
  return row->GetComponent<RectTransform>();
}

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

const std::vector<std::string>& NamePool() {
  static const std::vector<std::string> names{
      "Viper", "Comet", "Blaze", "Storm", "Raptor", "Nova", "Fang", "Titan", "Echo", "Drift", "Pulse", "Zephyr",
      "Rogue", "Orbit", "Spike", "Vortex", "Nimbus", "Onyx", "Quake", "Jolt", "Ember", "Frost", "Havoc", "Gizmo"};
  return names;
}
}  // namespace

void BuildArenaScene(Transform* menuCanvas) {
  GameManager::Instance().InitializeGame();
  World::AwakeBatch batch;
  Physics::IgnoreLayerCollision(kPassLayer, kPassLayer);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(55, -35, 0));
  sun->AddComponent<Light>();

  auto skin = Mat(Color::white(), Skin(0));
  BuildTable(skin);

  GameObject* centre = GameObject::Create("TableCentre");
  centre->transform()->SetPosition({0, kArenaTableTop + 0.5f, 0});

  // Camera rig, looking down at the table from behind its target. Its own view aims short
  // of the centre, so the top waiting there shows above the menu's lower half.
  GameObject* menuView = GameObject::Create("MenuView");
  menuView->transform()->SetPosition(centre->transform()->position() + kMenuViewShift);
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform()->SetPosition(menuView->transform()->position() - kCameraOffset);
  auto* follow = rig->AddComponent<CameraFollow>();
  follow->DefaultTarget = menuView->transform();
  follow->targetOffset = kCameraOffset;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetParent(rig->transform(), false);
  cameraObject->transform()->SetLocalRotation(
      Quaternion::Euler(std::atan2(-kCameraOffset.y, kCameraOffset.z) * Mathf::Rad2Deg, 0, 0));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 62;
  camera->backgroundColor = {0.08f, 0.1f, 0.18f};

  // Spawn points on a circle, facing the middle.
  std::vector<Ref<Transform>> spawns;
  for (int i = 0; i < 8; ++i) {
    float angle = 360.0f * static_cast<float>(i) / 8 + 22.5f;
    GameObject* spawn = GameObject::Create("Spawn" + std::to_string(i));
    Quaternion around = Quaternion::Euler(0, angle, 0);
    spawn->transform()->SetPosition(around * Vector3(0, 0, kArenaSpawnRadius) + Vector3(0, kArenaTableTop + kTopHeight / 2, 0));
    spawn->transform()->SetRotation(Quaternion::Euler(0, angle + 180, 0));
    spawns.emplace_back(spawn->transform());
  }

  ExplosionManager* bomb = BuildBomb();

  // ---- gameplay canvas ----
  GameObject* game = UiStyle::MakeCanvas("GameCanvas", 1);
  Transform* g = game->transform();
  GameObject* touch = UiStyle::MakeFill(g, "TouchPanel");
  touch->AddComponent<Image>()->color = Color::clear();
  auto* steering = touch->AddComponent<PlayerEvent>();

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

  // ---- top and table selection, in the band between the kit menu's title and its buttons ----
  GameObject* menu = menuCanvas ? menuCanvas->gameObject() : UiStyle::MakeCanvas("MenuCanvas", 0);
  // Lower half of the menu, above the kit's play buttons: the two rows and the start button.
  // The table with the chosen top stays in view above it (the rig's default view).
  GameObject* arenaMenu = UiStyle::MakeNode(menu->transform(), "ArenaMenu", {{0.5f, 0}, {0, 600}, {1060, 710}});
  Transform* mm = arenaMenu->transform();
  GameObject* band = UiStyle::MakeNode(mm, "Band", {{0.5f, 0}, {0, 210}, {1060, 500}});
  Image* bandFace = band->AddComponent<Image>();
  bandFace->sprite = UiArt::Panel(1060, 500, {{0.1f, 0.08f, 0.25f, 0.72f}, {0.06f, 0.05f, 0.16f, 0.72f}, UiStyle::Palette::CardBorder, 4, 48});
  bandFace->raycastTarget = false;
  RectTransform* topRow = SelectionRow(mm, "TopButtons", "陀螺  TOPS", 474);
  RectTransform* tableRow = SelectionRow(mm, "TableButtons", "桌面  TABLES", 236);
  Button* start = UiStyle::MakeButton(mm, "StartButton", "开始对战", {{0.5f, 0}, {0, 0}, {820, 190}},
                                      {.icon = UiArt::IconSprite(UiArt::Icon::Play), .caption = "BATTLE!"});

  // ---- the match manager and the tops ----
  GameObject* managerObject = GameObject::Create("AIManager");
  auto* manager = managerObject->AddComponent<RB_AIManager>();
  manager->MMCanvas = menu;
  manager->GPCanvas = game;
  manager->Counter = counter;
  manager->CountDown = countDown;
  manager->PocketsText = pockets;
  manager->BallsLeft = left;
  manager->Log = log;
  manager->LogText = logText;
  manager->GameComplete = result;
  manager->KillsFinal = kills;
  manager->RewardCoins = rewardCoins;
  manager->GameLooseObj = loose;
  manager->GameWinObj = win;
  manager->GameLooseText = looseText;
  manager->DoubleCoins = doubleCoins->gameObject();
  manager->AICount = static_cast<int>(kComputerLooks.size());
  manager->AISpawns = spawns;
  manager->DummyNames = NamePool();
  for (const TopLook& look : kComputerLooks) {
    manager->AIPrefabs.push_back([look] { return BuildTop<RB_AI>("ComputerTop", look)->gameObject(); });
  }

  GameObject* selectors = GameObject::Create("Selectors");
  auto* tops = selectors->AddComponent<PlayerSelector>();
  const std::array<int, 5> topPrices{0, 200, 400, 700, 1000};
  for (std::size_t i = 0; i < kPlayerLooks.size(); ++i) {
    RB_Player* player = BuildTop<RB_Player>("Player" + std::to_string(i + 1), kPlayerLooks[i]);
    player->p_event = steering;
    player->transform()->SetPosition(centre->transform()->position());
    player->gameObject()->SetActive(i == 0);
    tops->PlayerPrefabs.emplace_back(player->gameObject());
    tops->Tops.push_back({topPrices[i], TopIcon(kPlayerLooks[i]), nullptr});
  }
  tops->TopPrefab = BuildSelectButton;
  tops->TopParent = topRow->transform();

  auto* tables = selectors->AddComponent<TableSelector>();
  const std::array<int, 5> tablePrices{0, 300, 500, 800, 1200};
  for (int i = 0; i < 5; ++i) {
    std::shared_ptr<Texture> picture = i == 0 ? skin->mainTexture : Skin(i);
    tables->Tables.push_back({tablePrices[static_cast<std::size_t>(i)], picture, picture});
  }
  tables->TablePrefab = BuildSelectButton;
  tables->TableParent = tableRow->transform();
  tables->TableMaterial = skin;
  selectors->AddComponent<TableRowStarter>()->selector = tables;

  // ---- bindings ----
  Ref<RB_AIManager> m(manager);
  Ref<PlayerSelector> ps(tops);
  Ref<ExplosionManager> bm(bomb);
  start->onClick.AddListener([m, ps, bm] {
    if (!m || !ps) return;
    m->ButtonPressedSFX();
    ps->InitializePlayer();
    m->StartMatch();
    if (bm) bm->InitExplosion();
  });
  doubleCoins->onClick.AddListener([m] {
    if (!m) return;
    m->ButtonPressedSFX();
    m->SHowRewardedVideo();
  });
  back->onClick.AddListener([m] {
    if (m) m->LoadCurrentLevel();
  });
}

void BuildArenaTable(float radius) { BuildTable(Mat(Color::white(), Skin(0)), radius); }
GameObject* BuildComputerTop(std::size_t look) {
  return BuildTop<RB_AI>("ComputerTop", kComputerLooks[look % kComputerLooks.size()])->gameObject();
}
ExplosionManager* BuildArenaBomb() { return BuildBomb(); }
