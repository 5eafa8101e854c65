// Cost of one arena frame, Engine::Frame(1/60) headless: the tops' driving and target
// search, guns and paint balls, the bomb, the Bullet step, contacts and Update, with 8, 50,
// 100, 300, 1,000 and 2,000 computer tops.
//
// The arena is built from the scene's own pieces (table, bomb, computer tops). Larger
// matches get a larger table, so every top keeps the table share it has in the scene, and
// one spawn point per top. The tops drive as in a match once the countdown is over.
//
// Its bare reference is bare_arena, a process of its own. `arena_bench --record FOLDER`
// plays the same seeded frames and writes, per number of tops, every body the arena hands
// to Bullet (shape, mass, friction, bounciness, layer) and its pose and velocity before
// each fixed step; bare_arena steps a plain Bullet world through that record. A recording
// run is never the timed one.
//
// Every kWindowFrames the arena is built afresh (after kWarmUpFrames), so the table keeps
// about N tops and a decided match never turns into a table of frozen tops.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ArenaRecorder.h"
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
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/ArenaPrefabs.h"
#include "sounds/SoundBank.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kWarmUpFrames = 60;
constexpr int kWindowFrames = 300;
constexpr int kSceneTops = 8;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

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
  // Sound as in the headless game: the bank (forgotten by the reset) holds clips without
  // samples, so nothing is loaded or mixed while the frames are measured.
  SoundBank::Prepare(SoundBank::Output::Silent);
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

std::filesystem::path& RecordFolder() {
  static std::filesystem::path folder;
  return folder;
}

// ---- the benchmark ----

void ArenaFrame(benchmark::State& state) {
  const int tops = static_cast<int>(state.range(0));
  std::unique_ptr<ArenaRecorder> record;
  if (!RecordFolder().empty()) {
    record = std::make_unique<ArenaRecorder>(RecordFolder() / ("arena_" + std::to_string(tops) + ".rec"));
    if (!*record) {
      state.SkipWithError("cannot write the record");
      return;
    }
  }
  RB_AIManager* manager = nullptr;
  int windowFrames = kWindowFrames;
  unsigned seed = 0;
  double arenaSeconds = 0;
  long frames = 0;
  double liveTops = 0;

  // After the frame, one bare step per fixed step it took, from the bodies as it left them.
  auto frame = [&](bool measured) {
    long before = Steps().steps;
    Clock::time_point start = Clock::now();
    Engine::Get().Frame(kFrameSeconds);
    double arena = Seconds(start, Clock::now());
    if (record) {
      for (long i = before; i < Steps().steps; ++i) record->Step(measured);
      if (measured) record->Frame();
    }
    if (measured) {
      arenaSeconds += arena;
      ++frames;
      liveTops += static_cast<double>(manager->RB_AIs.size());
    }
    return arena;
  };

  for (auto _ : state) {
    if (windowFrames >= kWindowFrames || manager->CurrentState != GameState::None) {
      manager = BuildArena(tops, ++seed);
      if (record) record->NewWorld();
      for (int i = 0; i < kWarmUpFrames; ++i) frame(false);
      windowFrames = 0;
    }
    state.SetIterationTime(frame(true));
    ++windowFrames;
  }
  record.reset();
  Engine::Get().Reset();

  const double n = static_cast<double>(std::max(frames, 1L));
  state.counters["arena_ms"] = 1e3 * arenaSeconds / n;
  state.counters["fps"] = arenaSeconds > 0 ? n / arenaSeconds : 0;
  state.counters["tops"] = liveTops / n;
  state.counters["matches"] = seed;
}

// Fixed frame counts: with the fixed seeds every run plays the same matches.
BENCHMARK(ArenaFrame)->Arg(8)->Iterations(12000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(50)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(100)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(300)->Iterations(900)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(1000)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--record") {
      RecordFolder() = argv[i + 1];
      for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
      argc -= 2;
      break;
    }
  }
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
  std::printf("\n%6s %12s %10s %8s\n", "tops", "arena ms", "arena fps", "on table");
  for (const auto& [tops, run] : reporter.runs) {
    // A structured binding cannot be captured by every compiler (clang 14), a reference can.
    const auto& counters = run.counters;
    auto value = [&counters](const char* name) {
      auto it = counters.find(name);
      return it == counters.end() ? 0.0 : static_cast<double>(it->second);
    };
    std::printf("%6d %12.6f %10.0f %8.0f\n", tops, value("arena_ms"), value("fps"), value("tops"));
  }
  if (!RecordFolder().empty()) {
    std::printf("recorded in %s (a recording run: the times above are not the measure)\n",
                RecordFolder().string().c_str());
  }
  benchmark::Shutdown();
  return 0;
}
