#include "scenes/ArenaScene.h"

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

namespace {
// Table top face height; the bomb wanders at height 12, among the tops.
constexpr float kTableTop = 11.5f;
// Sized so that a match lasts about a minute: paint-ball hits slide a top some 3.5 units,
// so the spawn ring keeps 10 units of table behind every top.
constexpr float kTableRadius = 22;
constexpr float kSpawnRadius = 12;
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

// ---- UI helpers, in canvas units of the 1080 x 1920 reference screen ----

RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->sizeDelta = size;
  return rect;
}
RectTransform* Stretch(const std::string& name, Transform* parent, float inset = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  auto* rect = go->AddComponent<RectTransform>();
  rect->StretchToParent(inset);
  return rect;
}
Image* Fill(RectTransform* rect, Color color, std::shared_ptr<Texture> sprite = nullptr) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}
Text* Label(RectTransform* rect, const std::string& text, int size, Color color = Color::white(),
            TextAnchor align = TextAnchor::MiddleCenter) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = align;
  label->raycastTarget = false;
  label->fontStyle = Text::FontStyle::Bold;
  return label;
}
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color,
                   const std::string& caption, int fontSize) {
  RectTransform* rect = Node(name, parent, anchor, position, size);
  Fill(rect, color);
  auto* button = rect->gameObject()->AddComponent<Button>();
  if (!caption.empty()) Label(Stretch("Text", rect->transform()), caption, fontSize);
  return button;
}
Canvas* MakeCanvas(const std::string& name, int order) {
  GameObject* go = GameObject::Create(name);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  go->AddComponent<RectTransform>();
  return canvas;
}

std::shared_ptr<Texture> CoinIcon() {
  static std::shared_ptr<Texture> icon = [] {
    PixelImage coin = ProceduralTexture::RadialGradient(64, {1, 0.92f, 0.45f}, {0.85f, 0.55f, 0.05f});
    PixelImage mask = ProceduralTexture::RadialGradient(64, {1, 1, 1, 1}, {1, 1, 1, 0});
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
        Color c = coin.Get(x, y);
        c.a = std::sqrt(dx * dx + dy * dy) < 30.5f ? 1.0f : 0.0f;
        coin.Set(x, y, c);
      }
    }
    (void)mask;
    return coin.ToTexture();
  }();
  return icon;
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

PixelImage CapPicture(const TopLook& look, int size) {
  switch (look.pattern) {
    case 1: return ProceduralTexture::Rings(size, look.cap, look.body, 4);
    case 2: return ProceduralTexture::Stripes(size, size, look.cap, look.body, 4, 30);
    case 3: return ProceduralTexture::Checker(size, 6, look.cap, look.body);
    default: return ProceduralTexture::Rays(size, look.cap, look.body, 8);
  }
}

std::shared_ptr<Texture> TopIcon(const TopLook& look) {
  PixelImage picture = CapPicture(look, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
      float r = std::sqrt(dx * dx + dy * dy);
      Color c = picture.Get(x, y);
      if (r > 60) c = Color::clear();
      else if (r > 54) c = look.accent;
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

template <class T>
T* BuildTop(const std::string& name, const TopLook& look) {
  static const auto bodyMesh = MeshShapes::Frustum(0.12f, kTopRadius, 0.62f, 40);
  static const auto capMesh = MeshShapes::Disc(kTopRadius * 0.98f, 40);
  static const auto ringMesh = MeshShapes::Torus(kTopRadius, 0.07f, 40, 10);
  static const auto knobMesh = MeshShapes::Cylinder(0.13f, 0.3f, 16);
  static const auto tipMesh = MeshShapes::Cone(0.12f, 0.2f, 16);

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
  go->AddComponent<Animator>();

  GameObject* spinner = GameObject::Create("Spinner");
  spinner->transform()->SetParent(go->transform(), false);
  auto* spin = spinner->AddComponent<SpinAnimation>();
  spin->degreesPerUnit = 180;
  spin->idleDegreesPerSecond = 240;
  Visual("Body", spinner->transform(), bodyMesh, Mat(look.body), {0, -0.1f, 0}, Quaternion::Euler(180, 0, 0));
  Visual("Cap", spinner->transform(), capMesh, Mat(Color::white(), CapPicture(look, 128).ToTexture({false, true})),
         {0, 0.215f, 0});
  Visual("Rim", spinner->transform(), ringMesh, Mat(look.accent), {0, 0.2f, 0});
  Visual("Knob", spinner->transform(), knobMesh, Mat(look.cap), {0, 0.33f, 0});
  Visual("Tip", spinner->transform(), tipMesh, Mat(look.accent), {0, -0.48f, 0}, Quaternion::Euler(180, 0, 0));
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

void BuildTable(const std::shared_ptr<Material>& skin, float radius = kTableRadius) {
  GameObject* table = GameObject::Create("Table");
  table->transform()->SetPosition({0, kTableTop - 0.5f, 0});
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
    pocket->transform()->SetPosition(facing * Vector3(0, 0, ring) + Vector3(0, kTableTop + 0.5f, 0));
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
    hole->transform()->SetPosition(at + Vector3(0, kTableTop, 0));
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
  follow->height = kTableTop + 0.04f;
  follow->matchScale = true;
  Visual("Ring", crosshair->transform(), MeshShapes::Torus(4, 0.1f, 64, 8), Glow({1, 0.15f, 0.15f}));
  Visual("BarX", crosshair->transform(), MeshShapes::Box({7, 0.04f, 0.16f}), Glow({1, 0.15f, 0.15f}));
  Visual("BarZ", crosshair->transform(), MeshShapes::Box({0.16f, 0.04f, 7}), Glow({1, 0.15f, 0.15f}));

  GameObject* warning = GameObject::Create("Warning");
  auto* hover = warning->AddComponent<FollowFootprint>();
  hover->target = go->transform();
  hover->height = kTableTop + 5.5f;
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
  GameObject* go = GameObject::Create("SelectButton");
  auto* rect = go->AddComponent<RectTransform>();
  rect->sizeDelta = {150, 150};
  Image* frame = Fill(rect, {0.12f, 0.14f, 0.22f, 0.92f});
  auto* table = go->AddComponent<Table>();
  table->TableButton = go->AddComponent<Button>();
  table->TableButton->targetGraphic = frame;
  RectTransform* highlight = Stretch("Highlight", go->transform(), -8);
  Fill(highlight, {1.0f, 0.85f, 0.2f, 0.9f})->raycastTarget = false;
  RectTransform* back = Stretch("Back", go->transform(), 4);
  Fill(back, {0.12f, 0.14f, 0.22f, 1})->raycastTarget = false;
  RectTransform* icon = Stretch("Icon", go->transform(), 12);
  table->TableIcon = Fill(icon, Color::white());
  table->TableIcon->raycastTarget = false;
  table->TableIcon->preserveAspect = true;
  table->HighlightState = highlight->gameObject();
  // The buy button covers the lower part of the item.
  Button* buy = MakeButton("PriceButton", go->transform(), {0.5f, 0}, {0, 22}, {146, 50}, {0.95f, 0.6f, 0.1f}, "", 0);
  RectTransform* coin = Node("Coin", buy->transform(), {0, 0.5f}, {24, 0}, {34, 34});
  Fill(coin, Color::white(), CoinIcon())->raycastTarget = false;
  table->PriceText = Label(Stretch("Price", buy->transform()), "0", 32);
  table->PriceText->rectTransform()->SetOffsetMin({40, 0});
  table->PriceButton = buy->gameObject();
  buy->onClick.AddListener([ref = Ref<Table>(table)] {
    if (ref) ref->PurchaseTable();
  });
  table->TableButton->onClick.AddListener([ref = Ref<Table>(table)] {
    if (ref) ref->SelectTable();
  });
  return go;
}

RectTransform* SelectionRow(Transform* parent, const std::string& name, float y) {
  RectTransform* row = Node(name, parent, {0.5f, 0.5f}, {0, y}, {1040, 160});
  row->gameObject()->AddComponent<RowLayout>()->spacing = 175;
  return row;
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
  centre->transform()->SetPosition({0, kTableTop + 0.5f, 0});

  // Camera rig, looking down at the table from behind its target.
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform()->SetPosition(centre->transform()->position() - kCameraOffset);
  auto* follow = rig->AddComponent<CameraFollow>();
  follow->DefaultTarget = centre->transform();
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
    spawn->transform()->SetPosition(around * Vector3(0, 0, kSpawnRadius) + Vector3(0, kTableTop + kTopHeight / 2, 0));
    spawn->transform()->SetRotation(Quaternion::Euler(0, angle + 180, 0));
    spawns.emplace_back(spawn->transform());
  }

  ExplosionManager* bomb = BuildBomb();

  // ---- gameplay canvas ----
  Canvas* game = MakeCanvas("GameCanvas", 1);
  Transform* g = game->transform();
  RectTransform* touch = Stretch("TouchPanel", g);
  Fill(touch, Color::clear());
  auto* steering = touch->gameObject()->AddComponent<PlayerEvent>();

  RectTransform* bar = Node("TopBar", g, {0.5f, 1}, {0, -80}, {1040, 130});
  Fill(bar, {0.05f, 0.06f, 0.12f, 0.6f})->raycastTarget = false;
  Label(Node("KnockOutsTitle", bar->transform(), {0, 0.5f}, {150, 0}, {260, 110}), "击败", 48, {1, 0.8f, 0.4f});
  Text* pockets = Label(Node("PocketsText", bar->transform(), {0, 0.5f}, {340, 0}, {160, 110}), "0", 64);
  Label(Node("TopsLeftTitle", bar->transform(), {1, 0.5f}, {-340, 0}, {260, 110}), "剩余", 48, {0.6f, 0.9f, 1});
  Text* left = Label(Node("BallsLeft", bar->transform(), {1, 0.5f}, {-150, 0}, {160, 110}), "0", 64);

  RectTransform* counter = Node("Counter", g, {0.5f, 0.5f}, {0, 160}, {600, 400});
  Text* countDown = Label(Stretch("CountDown", counter->transform()), "3", 280, {1, 0.9f, 0.3f});
  counter->gameObject()->SetActive(false);

  RectTransform* log = Node("Log", g, {0.5f, 1}, {0, -260}, {900, 110});
  Fill(log, {0, 0, 0, 0.45f})->raycastTarget = false;
  Text* logText = Label(Stretch("LogText", log->transform(), 10), "", 50);
  log->gameObject()->SetActive(false);

  RectTransform* result = Stretch("GameComplete", g);
  Fill(result, {0.02f, 0.03f, 0.08f, 0.72f});
  RectTransform* card = Node("Card", result->transform(), {0.5f, 0.5f}, {0, 60}, {900, 1100});
  Fill(card, {0.12f, 0.14f, 0.24f, 0.96f});
  RectTransform* win = Stretch("Win", card->transform());
  Label(Node("Title", win->transform(), {0.5f, 1}, {0, -140}, {800, 200}), "胜利!", 140, {1, 0.85f, 0.2f});
  RectTransform* loose = Stretch("Loose", card->transform());
  Label(Node("Title", loose->transform(), {0.5f, 1}, {0, -140}, {800, 200}), "失败", 140, {1, 0.35f, 0.3f});
  Text* looseText = Label(Node("GameLooseText", loose->transform(), {0.5f, 1}, {0, -300}, {840, 110}), "", 54);
  win->gameObject()->SetActive(false);
  loose->gameObject()->SetActive(false);
  Text* kills = Label(Node("KillsFinal", card->transform(), {0.5f, 0.5f}, {0, 90}, {800, 100}), "", 64);
  RectTransform* coinRow = Node("Coins", card->transform(), {0.5f, 0.5f}, {0, -40}, {500, 110});
  Fill(Node("CoinIcon", coinRow->transform(), {0, 0.5f}, {70, 0}, {90, 90}), Color::white(), CoinIcon())->raycastTarget = false;
  Text* rewardCoins = Label(Node("RewardCoins", coinRow->transform(), {0.5f, 0.5f}, {50, 0}, {340, 110}), "0", 84, {1, 0.85f, 0.3f});
  Button* doubleCoins = MakeButton("DoubleCoins", card->transform(), {0.5f, 0}, {0, 330}, {640, 150}, {0.2f, 0.7f, 0.3f}, "双倍金币", 64);
  Button* back = MakeButton("BackButton", card->transform(), {0.5f, 0}, {0, 140}, {640, 130}, {0.3f, 0.35f, 0.55f}, "返回菜单", 56);
  result->gameObject()->SetActive(false);
  game->gameObject()->SetActive(false);

  // ---- top and table selection, in the band between the kit menu's title and its buttons ----
  GameObject* menu = menuCanvas ? menuCanvas->gameObject() : MakeCanvas("MenuCanvas", 0)->gameObject();
  RectTransform* arenaMenu = Node("ArenaMenu", menu->transform(), {0.5f, 0}, {0, 1075}, {1080, 520});
  Fill(arenaMenu, {0.04f, 0.05f, 0.1f, 0.55f})->raycastTarget = false;
  Transform* mm = arenaMenu->transform();
  RectTransform* topRow = SelectionRow(mm, "TopButtons", 160);
  RectTransform* tableRow = SelectionRow(mm, "TableButtons", -10);
  Button* start = MakeButton("StartButton", mm, {0.5f, 0.5f}, {0, -185}, {560, 120}, {0.95f, 0.45f, 0.15f}, "开始对战", 60);

  // ---- the match manager and the tops ----
  GameObject* managerObject = GameObject::Create("AIManager");
  auto* manager = managerObject->AddComponent<RB_AIManager>();
  manager->MMCanvas = menu;
  manager->GPCanvas = game->gameObject();
  manager->Counter = counter->gameObject();
  manager->CountDown = countDown;
  manager->PocketsText = pockets;
  manager->BallsLeft = left;
  manager->Log = log->gameObject();
  manager->LogText = logText;
  manager->GameComplete = result->gameObject();
  manager->KillsFinal = kills;
  manager->RewardCoins = rewardCoins;
  manager->GameLooseObj = loose->gameObject();
  manager->GameWinObj = win->gameObject();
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
float ArenaTableRadius() { return kTableRadius; }
float ArenaTableTop() { return kTableTop; }
float ArenaSpawnRadius() { return kSpawnRadius; }
GameObject* BuildComputerTop(std::size_t look) {
  return BuildTop<RB_AI>("ComputerTop", kComputerLooks[look % kComputerLooks.size()])->gameObject();
}
ExplosionManager* BuildArenaBomb() { return BuildBomb(); }
