// The game itself, with the Bullet bodies of its run written down for bare_arena: the
// headless row of the benchmark table sets the game against bare Bullet stepping the very
// bodies the game stepped, frame for frame. A run of its own, never the timed one.
//
//     game_record RECORD FIRST_MEASURED_FRAME GAME_OPTION...
//
// Steps from frame FIRST_MEASURED_FRAME on count as measured, as do those frames' ends. At
// the end it says on stderr how many measured frames and steps the game ran, and how many
// objects its Bullet world held on average after those steps.
#include <cstdio>
#include <string>
#include <vector>

#include "ArenaRecorder.h"
#include "app/Game.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Added before the physics world, so each of its fixed steps sees the bodies as the
// behaviours left them, just before the game's own Bullet step.
class RecordingSystem : public FrameSystem {
 public:
  RecordingSystem(ArenaRecorder& record, long firstMeasured) : record_(record), firstMeasured_(firstMeasured) {}

  void FixedStep(float /*seconds*/) override { record_.Step(Measured()); }
  void Render() override {
    if (Measured()) {
      record_.Frame();
      ++frames_;
    }
    ++frame_;
  }
  bool Measured() const { return frame_ >= firstMeasured_; }
  long MeasuredFrames() const { return frames_; }

 private:
  ArenaRecorder& record_;
  const long firstMeasured_;
  long frame_ = 1;
  long frames_ = 0;
};

// Added after the physics world: the bodies in the game's Bullet world after each measured
// step, as bare_arena counts its own.
class StepCounter : public FrameSystem {
 public:
  explicit StepCounter(const RecordingSystem& recording) : recording_(recording) {}
  void FixedStep(float /*seconds*/) override {
    if (!recording_.Measured()) return;
    ++steps_;
    objects_ += static_cast<double>(PhysicsWorld::Get().BodyCount());
  }
  // What the game stepped, to be read beside bare_arena's replay of the record.
  void Report() const {
    std::fprintf(stderr, "game_record: frames %ld steps %ld objects %.2f\n", recording_.MeasuredFrames(), steps_,
                 steps_ ? objects_ / static_cast<double>(steps_) : 0.0);
  }

 private:
  const RecordingSystem& recording_;
  long steps_ = 0;
  double objects_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long firstMeasured = 0;
  if (argc < 3 || std::sscanf(argv[2], "%ld", &firstMeasured) != 1 || firstMeasured < 1) {
    std::fprintf(stderr, "usage: game_record RECORD FIRST_MEASURED_FRAME GAME_OPTION...\n");
    return 2;
  }
  ArenaRecorder record(argv[1]);
  if (!record) {
    std::fprintf(stderr, "game_record: cannot write %s\n", argv[1]);
    return 1;
  }
  RecordingSystem recording(record, firstMeasured);
  Engine::Get().AddSystem(&recording);
  PhysicsWorld::Get();
  StepCounter counter(recording);
  Engine::Get().AddSystem(&counter);
  const int code = RunCommandLine(std::vector<std::string>(argv + 3, argv + argc));
  Engine::Get().RemoveSystem(&counter);
  Engine::Get().RemoveSystem(&recording);
  counter.Report();
  return code;
}
