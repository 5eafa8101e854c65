// Cost of one arena frame, Engine::Frame(1/60) headless: the tops' driving and target
// search, guns and paint balls, the bomb, the Bullet step, contacts and Update, with 8, 100
// and 1,000 computer tops, next to a bare Bullet world stepping the same bodies.
//
// The arena is built from the scene's own pieces (table, bomb, computer tops). Larger
// matches get a larger table, so every top keeps the table share it has in the scene, and
// one spawn point per top. The tops drive as in a match once the countdown is over.
//
// The bare world mirrors the arena object for object: the same shapes, masses, friction,
// bounciness, layers, table, pockets and walls. Before each of its steps every bare body
// takes the pose and velocity of its arena twin, so it is driven exactly as the game drives
// it; only Bullet's own work is timed: stepSimulation, and adding and removing the bodies
// that come and go (paint balls, knocked-out tops). It steps as often as the arena did (at
// 60 frames per second, five fixed steps in six frames), so both sums cover the same game
// time.
//
// Every kWindowFrames the arena is built afresh (after kWarmUpFrames), so the table keeps
// about N tops and a decided match never turns into a table of frozen tops.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Collision.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ArenaPrefabs.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kWarmUpFrames = 60;
constexpr int kWindowFrames = 300;
constexpr int kSceneTops = 8;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Counts the engine's fixed steps, so the bare world steps as often.
struct StepCounter : FrameSystem {
  long steps = 0;
  void FixedStep(float) override { ++steps; }
};

StepCounter& Steps() {
  static StepCounter* counter = [] {
    PhysicsWorld::Get();
    auto* c = new StepCounter();
    Engine::Get().AddSystem(c);
    return c;
  }();
  return *counter;
}

// ---- the arena ----

// The scene's 8 spawn points stand on its spawn ring; on larger tables the ring grows with
// the table and the points fill the disc inside it on a sunflower spiral, one per top. All
// face the middle.
std::vector<std::pair<Vector3, Quaternion>> SpawnPoints(int tops, float radius, float height) {
  const float ring = kArenaSpawnRadius * radius / kArenaTableRadius;
  std::vector<std::pair<Vector3, Quaternion>> points;
  for (int i = 0; i < tops; ++i) {
    float angle = 360.0f * static_cast<float>(i) / kSceneTops + 22.5f;
    float distance = ring;
    if (tops > kSceneTops) {
      angle = 137.50776f * static_cast<float>(i);
      distance = ring * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(tops));
    }
    Quaternion around = Quaternion::Euler(0, angle, 0);
    points.emplace_back(around * Vector3(0, 0, distance) + Vector3(0, height, 0), Quaternion::Euler(0, angle + 180, 0));
  }
  return points;
}

float TableRadiusFor(int tops) {
  return kArenaTableRadius * std::sqrt(std::max(1.0f, static_cast<float>(tops) / kSceneTops));
}

// A match with `tops` computer tops after its countdown: all of them driving.
RB_AIManager* BuildArena(int tops, unsigned seed) {
  Engine::Get().Reset();
  Physics::ResetSettings();
  Physics::IgnoreLayerCollision(PB_Bullet::kPassThroughLayer, PB_Bullet::kPassThroughLayer);
  Random::SetFixedSeed(seed);
  Time::SetTimeScale(1);

  const float radius = TableRadiusFor(tops);
  RB_AIManager* manager = nullptr;
  ExplosionManager* bomb = nullptr;
  {
    World::AwakeBatch batch;
    BuildArenaTable(radius);
    bomb = BuildArenaBomb();
    GameObject* go = GameObject::Create("AIManager");
    manager = go->AddComponent<RB_AIManager>();
    manager->AICount = tops;
  }
  float height = -1;
  std::vector<std::pair<Vector3, Quaternion>> spawns;
  for (int i = 0; i < tops; ++i) {
    GameObject* top = BuildComputerTop(static_cast<std::size_t>(i))->gameObject();
    if (height < 0) {
      height = kArenaTableTop + 0.5f * top->GetComponent<CylinderCollider>()->height();
      spawns = SpawnPoints(tops, radius, height);
      for (const auto& [at, facing] : spawns) {
        GameObject* spawn = GameObject::Create("Spawn");
        spawn->transform()->SetPosition(at);
        spawn->transform()->SetRotation(facing);
        manager->AISpawns.emplace_back(spawn->transform());
      }
    }
    top->transform()->SetPosition(spawns[static_cast<std::size_t>(i)].first);
    top->transform()->SetRotation(spawns[static_cast<std::size_t>(i)].second);
    top->SetName("TOP " + std::to_string(i + 1));
  }
  // The tops start and register; then the countdown's end sets them going.
  Engine::Get().Frame(kFrameSeconds);
  for (const Ref<RB_Collision>& top : manager->RB_AIs) {
    if (top) top->AutoMove = true;
  }
  bomb->InitExplosion();
  return manager;
}

// ---- the bare world ----

// Objects on ignored layer pairs never meet, nor do two objects that do not move under
// physics: the same pairs the engine lets through.
struct LayerFilter : btOverlapFilterCallback {
  std::array<std::uint32_t, Physics::kLayerCount> meets{};
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return (meets[static_cast<std::size_t>(a->getUserIndex2())] >> b->getUserIndex2()) & 1u;
  }
};

class BareWorld {
 public:
  BareWorld() {
    for (int a = 0; a < Physics::kLayerCount; ++a) {
      for (int b = 0; b < Physics::kLayerCount; ++b) {
        if (!Physics::GetIgnoreLayerCollision(a, b)) filter_.meets[static_cast<std::size_t>(a)] |= 1u << b;
      }
    }
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(Bt(Physics::gravity()));
    world_.setForceUpdateAllAabbs(false);
  }
  ~BareWorld() {
    for (auto& [collider, twin] : twins_) {
      if (twin.inWorld) Remove(twin);
    }
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // Untimed: every live arena collider has a bare twin in the same state; twins of
  // colliders that left (despawned balls, knocked-out tops) leave too.
  void Mirror() {
    ++stamp_;
    for (Collider* c : World::Get().FindObjectsOfType<Collider>()) {
      if (c->enabled()) Follow(*c);
    }
    for (auto it = twins_.begin(); it != twins_.end();) {
      Twin& twin = it->second;
      if (twin.seen != stamp_ && twin.inWorld) Remove(twin);
      it = twin.source ? std::next(it) : twins_.erase(it);
    }
  }

  // The step, and the adding and removing of bodies that came before it: what Bullet itself
  // spends on the game's fixed step.
  double Step() {
    Clock::time_point start = Clock::now();
    world_.stepSimulation(Time::fixedDeltaTime, 1, Time::fixedDeltaTime);
    double seconds = Seconds(start, Clock::now()) + membershipSeconds_;
    membershipSeconds_ = 0;
    return seconds;
  }

  int MovingBodies() const { return world_.getNonStaticRigidBodies().size(); }
  int Contacts() {
    int touching = 0;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
    }
    return touching;
  }

 private:
  struct Twin {
    Ref<Collider> source;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    btCollisionShape* shape = nullptr;
    float mass = 0;
    bool inWorld = false;
    std::uint64_t seen = 0;
  };
  using ShapeKey = std::tuple<int, float, float, float>;

  // Shapes are shared between colliders of the same kind and size.
  btCollisionShape* ShapeFor(const Collider& c) {
    Vector3 s = c.transform()->lossyScale();
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    ShapeKey key;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      key = {0, box->size().x * s.x / 2, box->size().y * s.y / 2, box->size().z * s.z / 2};
    } else if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&c)) {
      float r = cylinder->radius() * std::max(s.x, s.z);
      key = {1, r, cylinder->height() * s.y / 2, r};
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
      key = {2, sphere->radius() * std::max({s.x, s.y, s.z}), 0, 0};
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
      float r = capsule->radius() * std::max(s.x, s.z);
      key = {3, r, std::max(capsule->height() * s.y - 2 * r, 0.0f), 0};
    } else {
      return nullptr;
    }
    std::unique_ptr<btCollisionShape>& shape = shapes_[key];
    if (!shape) {
      auto [kind, x, y, z] = key;
      switch (kind) {
        case 0: shape = std::make_unique<btBoxShape>(btVector3(x, y, z)); break;
        case 1: shape = std::make_unique<btCylinderShape>(btVector3(x, y, z)); break;
        case 2: shape = std::make_unique<btSphereShape>(x); break;
        default: shape = std::make_unique<btCapsuleShape>(x, y); break;
      }
    }
    return shape.get();
  }

  void Create(Twin& twin, Collider& c, btCollisionShape* shape) {
    twin = Twin{};
    twin.source = &c;
    twin.shape = shape;
    if (Rigidbody* rb = c.attachedRigidbody()) {
      twin.motion = std::make_unique<btDefaultMotionState>();
      twin.mass = rb->isKinematic() ? 0 : rb->mass();
      btVector3 inertia(0, 0, 0);
      if (twin.mass > 0) shape->calculateLocalInertia(twin.mass, inertia);
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(twin.mass, twin.motion.get(), shape, inertia));
      body->setSleepingThresholds(0.05f, 0.05f);
      auto keep = [c = rb->constraints()](unsigned flag) { return (c & flag) ? 0.0f : 1.0f; };
      body->setLinearFactor(btVector3(keep(FreezePositionX), keep(FreezePositionY), keep(FreezePositionZ)));
      body->setAngularFactor(btVector3(keep(FreezeRotationX), keep(FreezeRotationY), keep(FreezeRotationZ)));
      if (rb->isKinematic()) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(rb->useGravity() ? Bt(Physics::gravity()) : btVector3(0, 0, 0));
      twin.object = std::move(body);
    } else {
      twin.object = std::make_unique<btCollisionObject>();
      twin.object->setCollisionShape(shape);
      twin.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    btCollisionObject& o = *twin.object;
    o.setFriction(c.material().friction);
    o.setRestitution(c.material().bounciness);
    if (c.isTrigger()) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.setUserIndex2(c.gameObject()->layer());
  }

  void Follow(Collider& c) {
    btCollisionShape* shape = ShapeFor(c);
    if (!shape) return;
    Twin& twin = twins_[&c];
    Rigidbody* rb = c.attachedRigidbody();
    const bool kinematic = rb && rb->isKinematic();
    const bool sameKind = twin.object && twin.source.get() == &c && (btRigidBody::upcast(twin.object.get()) != nullptr) == (rb != nullptr) &&
                          twin.object->isKinematicObject() == kinematic;
    if (!sameKind) {
      if (twin.inWorld) Remove(twin);
      Create(twin, c, shape);
    }
    twin.seen = stamp_;
    Transform* t = c.transform();
    btTransform pose(Bt(t->rotation()), Bt(t->position() + t->rotation() * Vector3::Scale(c.center(), t->lossyScale())));
    if (btRigidBody* body = btRigidBody::upcast(twin.object.get())) {
      // Growing tops get more mass and a larger shape, as in the engine.
      const float mass = kinematic ? 0 : rb->mass();
      if (shape != twin.shape || mass != twin.mass) {
        twin.shape = shape;
        twin.mass = mass;
        body->setCollisionShape(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
      }
      twin.motion->setWorldTransform(pose);
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->setLinearVelocity(Bt(rb->velocity()));
      body->setAngularVelocity(Bt(rb->angularVelocity()));
      body->activate();
      if (!twin.inWorld) {
        Clock::time_point start = Clock::now();
        world_.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        membershipSeconds_ += Seconds(start, Clock::now());
      }
    } else {
      const bool moved = shape != twin.shape || !(pose == twin.object->getWorldTransform());
      twin.shape = shape;
      twin.object->setCollisionShape(shape);
      twin.object->setWorldTransform(pose);
      if (!twin.inWorld) {
        Clock::time_point start = Clock::now();
        world_.addCollisionObject(twin.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        membershipSeconds_ += Seconds(start, Clock::now());
      } else if (moved) {
        world_.updateSingleAabb(twin.object.get());
      }
    }
    twin.inWorld = true;
  }

  void Remove(Twin& twin) {
    twin.inWorld = false;
    Clock::time_point start = Clock::now();
    if (btRigidBody* body = btRigidBody::upcast(twin.object.get())) {
      world_.removeRigidBody(body);
    } else {
      world_.removeCollisionObject(twin.object.get());
    }
    membershipSeconds_ += Seconds(start, Clock::now());
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  LayerFilter filter_;
  std::map<ShapeKey, std::unique_ptr<btCollisionShape>> shapes_;
  std::unordered_map<const Collider*, Twin> twins_;
  std::uint64_t stamp_ = 0;
  double membershipSeconds_ = 0;
};

// ---- the benchmark ----

void ArenaFrame(benchmark::State& state) {
  const int tops = static_cast<int>(state.range(0));
  std::unique_ptr<BareWorld> bare;
  RB_AIManager* manager = nullptr;
  int windowFrames = kWindowFrames;
  unsigned seed = 0;
  double arenaSeconds = 0, bareSeconds = 0;
  long frames = 0, bareSteps = 0;
  double liveTops = 0, movingBodies = 0, contacts = 0;

  // A frame of the arena, then as many bare steps as it took fixed steps.
  auto frame = [&](bool measured) {
    long before = Steps().steps;
    Clock::time_point start = Clock::now();
    Engine::Get().Frame(kFrameSeconds);
    double arena = Seconds(start, Clock::now());
    double bareStep = 0;
    for (long i = before; i < Steps().steps; ++i) {
      bare->Mirror();
      bareStep += bare->Step();
      if (measured) {
        ++bareSteps;
        movingBodies += bare->MovingBodies();
        contacts += bare->Contacts();
      }
    }
    if (measured) {
      arenaSeconds += arena;
      bareSeconds += bareStep;
      ++frames;
      liveTops += static_cast<double>(manager->RB_AIs.size());
    }
    return arena;
  };

  for (auto _ : state) {
    if (windowFrames >= kWindowFrames || manager->CurrentState != GameState::None) {
      bare.reset();
      manager = BuildArena(tops, ++seed);
      bare = std::make_unique<BareWorld>();
      for (int i = 0; i < kWarmUpFrames; ++i) frame(false);
      windowFrames = 0;
    }
    state.SetIterationTime(frame(true));
    ++windowFrames;
  }
  bare.reset();
  Engine::Get().Reset();

  const double n = static_cast<double>(std::max(frames, 1L));
  const double steps = static_cast<double>(std::max(bareSteps, 1L));
  state.counters["arena_ms"] = 1e3 * arenaSeconds / n;
  state.counters["bullet_ms"] = 1e3 * bareSeconds / steps;
  state.counters["bullet_ms_frame"] = 1e3 * bareSeconds / n;
  state.counters["ratio"] = bareSeconds > 0 ? arenaSeconds / bareSeconds : 0;
  state.counters["fps"] = arenaSeconds > 0 ? n / arenaSeconds : 0;
  state.counters["tops"] = liveTops / n;
  state.counters["bodies"] = movingBodies / steps;
  state.counters["contacts"] = contacts / steps;
  state.counters["matches"] = seed;
}

// Fixed frame counts: with the fixed seeds every run plays the same matches.
BENCHMARK(ArenaFrame)->Arg(8)->Iterations(12000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(100)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(1000)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps each run's counters for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<int, Run> runs;
  void ReportRuns(const std::vector<Run>& reported) override {
    ConsoleReporter::ReportRuns(reported);
    for (const Run& run : reported) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      auto slash = run.benchmark_name().find('/');
      if (slash == std::string::npos) continue;
      runs.insert_or_assign(std::stoi(run.benchmark_name().substr(slash + 1)), run);
    }
  }
};

// Saves and preferences go to a folder of the run's own, never the player's.
struct ScratchDataFolder {
  std::filesystem::path path;
  ScratchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "arena_bench.XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    DataFolder::SetOverride(path.string());
  }
  ~ScratchDataFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ScratchDataFolder data;
  if (data.path.empty()) {
    std::fprintf(stderr, "arena_bench: cannot make a scratch data folder\n");
    return 1;
  }
  // Sound as in the headless game: the silent driver, opened before the first frame (a
  // device opened by the first collision sound would land in a measured frame).
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioDevice::Open();
  // The paint-ball hits and blasts log at Info; the table is the output here.
  Log::SetMinimumLevel(Log::Level::Warning);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%6s %12s %14s %8s %10s %8s %8s %9s\n", "tops", "arena ms", "bullet ms/step", "ratio", "arena fps",
              "on table", "bodies", "contacts");
  for (const auto& [tops, run] : reporter.runs) {
    // A structured binding cannot be captured by every compiler (clang 14), a reference can.
    const auto& counters = run.counters;
    auto value = [&counters](const char* name) {
      auto it = counters.find(name);
      return it == counters.end() ? 0.0 : static_cast<double>(it->second);
    };
    std::printf("%6d %12.3f %14.3f %8.2f %10.0f %8.0f %8.0f %9.0f\n", tops, value("arena_ms"), value("bullet_ms"),
                value("ratio"), value("fps"), value("tops"), value("bodies"), value("contacts"));
    if (tops == 1000) {
      std::printf("aim at 1000 tops: ratio at most 1.5 (%s), above 60 frames per second (%s)\n",
                  value("ratio") <= 1.5 ? "met" : "missed", value("fps") > 60 ? "met" : "missed");
    }
  }
  benchmark::Shutdown();
  return 0;
}
