#include "platform/device/Input.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/ProcessReset.h"

namespace {
// Every event carries the frame it belongs to; a frame sees exactly its own events, so
// nothing lingers when a frame passes without anyone reading input.
struct Stamped {
  long frame;
  PointerEvent event;
};

struct State {
  long frame = -1;
  std::vector<Stamped> pointers;
  std::vector<long> backs;
  std::vector<PointerEvent> current;
  bool backNow = false;
  Vector2 screen{540, 960};
};

State& S() {
  static State state;
  return state;
}

// Brings the per-frame view up to date with the engine clock.
State& Current() {
  State& s = S();
  long now = Time::frameCount();
  if (now == s.frame) return s;
  if (now < s.frame) {  // the clock was reset: older events belong to another run
    s.pointers.clear();
    s.backs.clear();
  }
  s.frame = now;
  s.current.clear();
  for (const Stamped& p : s.pointers) {
    if (p.frame == now) s.current.push_back(p.event);
  }
  std::erase_if(s.pointers, [now](const Stamped& p) { return p.frame <= now; });
  s.backNow = std::find(s.backs.begin(), s.backs.end(), now) != s.backs.end();
  std::erase_if(s.backs, [now](long f) { return f <= now; });
  return s;
}
}  // namespace

namespace Input {
const std::vector<PointerEvent>& PointerEvents() { return Current().current; }

bool BackPressed() { return Current().backNow; }

void InjectPointer(PointerEvent event) {
  State& s = Current();
  s.pointers.push_back({s.frame + 1, event});
}

void InjectBack() {
  State& s = Current();
  s.backs.push_back(s.frame + 1);
}

void DeliverPointer(PointerEvent event) { Current().current.push_back(event); }

void DeliverBack() { Current().backNow = true; }

Vector2 ScreenSize() { return S().screen; }

void SetScreenSize(Vector2 size) { S().screen = size; }
}  // namespace Input

namespace {
const ProcessReset resetInput([] { S() = {}; });
}  // namespace
