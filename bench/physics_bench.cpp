// Cost of one frame with N upright cylinders driving in circles on a big static floor:
// (a) through the engine (GameObjects with Rigidbody + CylinderCollider, Engine::Frame),
// (b) a bare Bullet world with the same shapes, settings and velocities.
// After the runs it prints both per body count and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Cylinder size, grid pitch and driving speed, used by both scenes so that they simulate the same
// shapes. Neighbours start 1.6 apart with a diameter of 1.0, which leaves a gap of 0.6 between
// their sides.
constexpr float kRadius = 0.5f;
constexpr float kHeight = 0.5f;
constexpr float kSpacing = 1.6f;
constexpr float kSpeed = 3.0f;
constexpr int kWarmUpSteps = 50;

// Bodies stand on a square grid; each drives along a circle, so neighbours keep bumping.
struct Layout {
  // The side is the square root rounded up, so each body gets its own cell: 8 bodies give a side
  // of 3, 100 give 10 and 1000 give 32, with the last cells left empty when n is no square.
  explicit Layout(int n) : count(n), side(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))) {}
  // Fills the grid row by row, centred on the origin. With side 3, half is 1.6 and x takes the
  // values -1.6, 0 and 1.6. The centre height of 0.26 puts the base 0.01 above the floor's top at
  // y = 0, so bodies don't start inside it.
  Vector3 Position(int i) const {
    float half = 0.5f * static_cast<float>(side - 1) * kSpacing;
    return {static_cast<float>(i % side) * kSpacing - half, 0.5f * kHeight + 0.01f,
            static_cast<float>(i / side) * kSpacing - half};
  }
  // The direction turns by one radian per simulated second, which at speed 3 makes an undisturbed
  // circle of radius 3. The offset of 2.4 radians per index sends neighbours different ways.
  // Setting this each frame also puts the vertical velocity back to zero, in both scenes alike.
  Vector3 Velocity(int i, int step) const {
    float angle = static_cast<float>(i) * 2.4f + static_cast<float>(step) * Time::fixedDeltaTime;
    return {kSpeed * std::cos(angle), 0, kSpeed * std::sin(angle)};
  }
  // The 20 extra units leave room around the grid for the circles: 100 bodies get a floor 36 wide
  // under a grid whose outer centres span 14.4.
  float FloorSize() const { return static_cast<float>(side) * kSpacing + 20.0f; }
  int count;
  int side;
};

// Times the scene through the engine. The engine is one shared instance and the benchmark library
// may call this function several times for one body count, so it resets the engine before building
// the scene and again at the end.
void EngineFrames(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Engine::Get().Reset();
  GameObject* floor = GameObject::Create("Floor");
  // The box is 1 thick and centred at -0.5, which puts its top at y = 0, the level
  // Layout::Position counts from.
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({layout.FloorSize(), 1, layout.FloorSize()});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < layout.count; ++i) {
    GameObject* top = GameObject::Create("Top");
    top->transform()->SetPosition(layout.Position(i));
    CylinderCollider* shape = top->AddComponent<CylinderCollider>();
    shape->SetRadius(kRadius);
    shape->SetHeight(kHeight);
    Rigidbody* body = top->AddComponent<Rigidbody>();
    // Leaves only the turn about the vertical axis free, so the cylinders stay upright; the bare
    // world gets the same from its angular factor.
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    bodies.push_back(body);
  }
  int step = 0;
  // One frame of work, used for both warm-up and timing. Setting the velocities is part of the
  // measured cost here, as it is in the bare run.
  auto frame = [&] {
    for (int i = 0; i < layout.count; ++i) bodies[static_cast<std::size_t>(i)]->SetVelocity(layout.Velocity(i, step));
    Engine::Get().Frame(Time::fixedDeltaTime);
    ++step;
  };
  // Runs before the timed loop, so building the scene and the first contacts stay out of the
  // result. The step count carries on, so the circles continue without a jump.
  for (int i = 0; i < kWarmUpSteps; ++i) frame();
  for (auto _ : state) frame();
  Engine::Get().Reset();
}

// The same scene in Bullet alone, set up as the engine sets up its world.
struct BareWorld {
  // Declaration order matters: the world is built from the four objects above it and must be
  // destroyed before them. Bodies come last, so they go before the motion states and shapes they
  // point to.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape;
  btCollisionObject floor;
  // Bullet takes half extents, hence half the height: (0.5, 0.25, 0.5). This one shape is shared
  // by all the bodies.
  btCylinderShape cylinder{btVector3(kRadius, 0.5f * kHeight, kRadius)};
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit BareWorld(const Layout& layout)
      : floorShape(btVector3(0.5f * layout.FloorSize(), 0.5f, 0.5f * layout.FloorSize())) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounding boxes for active objects only, so the resting floor costs
    // nothing there in each step.
    world.setForceUpdateAllAabbs(false);
    floor.setCollisionShape(&floorShape);
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&floor);
    btVector3 inertia;
    // Worked out once, for mass 1, and reused for each body; the mass here must agree with the one
    // in the construction info below.
    cylinder.calculateLocalInertia(1, inertia);
    for (int i = 0; i < layout.count; ++i) {
      Vector3 p = layout.Position(i);
      motionStates.push_back(
          std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
      btRigidBody::btRigidBodyConstructionInfo info(1, motionStates.back().get(), &cylinder, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setSleepingThresholds(0.05f, 0.05f);
      body->setAngularFactor(btVector3(0, 1, 0));
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  // Takes the objects out of the world while they still exist. Members are destroyed in reverse
  // order, bodies before world, so without this the world's own destructor would reach freed
  // bodies.
  ~BareWorld() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeCollisionObject(&floor);
  }
};

// The counterpart of EngineFrames: same layout, warm-up and velocities, with a fresh world for
// each call instead of a reset.
void BareBulletSteps(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  BareWorld bare(layout);
  int step = 0;
  auto frame = [&] {
    for (int i = 0; i < layout.count; ++i) {
      Vector3 v = layout.Velocity(i, step);
      btRigidBody& body = *bare.bodies[static_cast<std::size_t>(i)];
      body.setLinearVelocity(btVector3(v.x, v.y, v.z));
      // Setting a velocity does not wake a sleeping body in Bullet, so it is activated by hand.
      body.activate();
    }
    // The elapsed time equals the fixed step and one substep is allowed, so each call advances the
    // simulation by one step.
    bare.world.stepSimulation(Time::fixedDeltaTime, 1, Time::fixedDeltaTime);
    ++step;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) frame();
  for (auto _ : state) frame();
}

// The body counts here must match the list in main, which looks the results up by names such as
// "EngineFrames/100".
BENCHMARK(EngineFrames)->Arg(8)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBulletSteps)->Arg(8)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Keeps the real time per frame of every run, by "name/bodies", for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> microseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Skips aggregate rows such as means, and runs without iterations, which would divide by
      // zero below.
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      // The accumulated time is the total in seconds over all iterations: 0.02 s over 100
      // iterations is 200 microseconds. If a benchmark is repeated, the last run's value stays.
      double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      microseconds[run.benchmark_name()] = seconds * 1e6;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the library's own flags from argv, so anything left over is a
  // mistake and stops the program.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%8s %14s %14s %8s %12s\n", "bodies", "engine us", "bullet us", "ratio", "engine fps");
  for (int n : {8, 100, 1000}) {
    auto engine = reporter.microseconds.find("EngineFrames/" + std::to_string(n));
    auto bare = reporter.microseconds.find("BareBulletSteps/" + std::to_string(n));
    // A filter on the command line can leave out one side; without both there is no ratio, so the
    // row is skipped.
    if (engine == reporter.microseconds.end() || bare == reporter.microseconds.end()) continue;
    // A ratio above 1 means the engine costs more than bare Bullet. The last column turns
    // microseconds into frames per second: 500 us gives 2000.
    std::printf("%8d %14.1f %14.1f %8.2f %12.0f\n", n, engine->second, bare->second, engine->second / bare->second,
                1e6 / engine->second);
  }
  benchmark::Shutdown();
  return 0;
}
