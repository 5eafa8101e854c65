#include "platform/device/Input.h"

#include <algorithm>
#include <array>

#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

namespace {
// Every injected event carries the frame it belongs to; a frame sees exactly its own events,
// so nothing lingers when a frame passes without anyone reading input.
struct Stamped {
  long frame;
  InputEvent event;
};

constexpr std::size_t kKeys = static_cast<std::size_t>(GameKey::Pause) + 1;

struct State {
  long frame = -1;
  std::vector<Stamped> injected;
  std::vector<InputEvent> current;
  // Per key, the devices holding it down (one bit per device).
  std::array<unsigned, kKeys> held{};
  Vector2 stick{0, 0};
  InputDevice lastDevice = InputDevice::Pointer;
  Vector2 screen{540, 960};
  std::function<void(long, const InputEvent&)> recorder;
  bool replaying = false;
};

State& S() {
  static State state;
  return state;
}

unsigned Bit(InputDevice device) { return 1u << static_cast<unsigned>(device); }

// The frame takes an event: it joins the frame's list, moves what is held, and is recorded.
void Take(State& s, const InputEvent& event) {
  s.current.push_back(event);
  if (const auto* p = std::get_if<PointerEvent>(&event)) {
    if (p->kind == PointerEvent::Down) s.lastDevice = InputDevice::Pointer;
  } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
    unsigned& held = s.held[static_cast<std::size_t>(k->key)];
    held = k->down ? held | Bit(k->device) : held & ~Bit(k->device);
    if (k->down) s.lastDevice = k->device;
  } else if (const auto* stick = std::get_if<StickEvent>(&event)) {
    s.stick = stick->position;
    if (stick->position.Magnitude() > 0.5f) s.lastDevice = InputDevice::Gamepad;
  }
  if (s.recorder) s.recorder(s.frame, event);
}

// Brings the per-frame view up to date with the engine clock.
State& Current() {
  State& s = S();
  long now = Time::frameCount();
  if (now == s.frame) return s;
  if (now < s.frame) s.injected.clear();  // the clock was reset: older events belong to another run
  s.frame = now;
  s.current.clear();
  // Taken one by one: a recorder may inject, and that belongs to a later frame.
  std::vector<Stamped> due;
  for (Stamped& p : s.injected) {
    if (p.frame == now) due.push_back(p);
  }
  std::erase_if(s.injected, [now](const Stamped& p) { return p.frame <= now; });
  for (const Stamped& p : due) Take(s, p.event);
  return s;
}
}  // namespace

namespace Input {
std::vector<PointerEvent> PointerEvents() {
  std::vector<PointerEvent> pointers;
  for (const InputEvent& e : Current().current) {
    if (const auto* p = std::get_if<PointerEvent>(&e)) pointers.push_back(*p);
  }
  return pointers;
}

const std::vector<InputEvent>& Events() { return Current().current; }

bool Pressed(GameKey key) {
  for (const InputEvent& e : Current().current) {
    const auto* k = std::get_if<KeyEvent>(&e);
    if (k && k->down && k->key == key) return true;
  }
  return false;
}

bool BackPressed() { return Pressed(GameKey::Back); }

bool Held(GameKey key) { return Current().held[static_cast<std::size_t>(key)] != 0; }

Vector2 Stick() { return Current().stick; }

std::optional<Vector2> LastStroke() {
  const std::vector<InputEvent>& events = Current().current;
  for (auto e = events.rbegin(); e != events.rend(); ++e) {
    if (const auto* s = std::get_if<StrokeEvent>(&*e)) return s->vector;
  }
  return std::nullopt;
}

InputDevice LastDevice() { return Current().lastDevice; }

void Inject(InputEvent event) {
  State& s = Current();
  if (s.replaying) return;
  s.injected.push_back({s.frame + 1, event});
}

void InjectPointer(PointerEvent event) { Inject(event); }

void InjectBack() {
  Inject(KeyEvent{GameKey::Back, true, InputDevice::Keyboard});
  Inject(KeyEvent{GameKey::Back, false, InputDevice::Keyboard});
}

void Deliver(InputEvent event) {
  State& s = Current();
  if (!s.replaying) Take(s, event);
}

void DeliverPointer(PointerEvent event) { Deliver(event); }

// The back key is pressed and let go within the frame: nothing stays held.
void DeliverBack() {
  Deliver(KeyEvent{GameKey::Back, true, InputDevice::Keyboard});
  Deliver(KeyEvent{GameKey::Back, false, InputDevice::Keyboard});
}

Vector2 ScreenSize() { return S().screen; }

void SetScreenSize(Vector2 size) { S().screen = size; }

void SetRecorder(std::function<void(long, const InputEvent&)> recorder) { S().recorder = std::move(recorder); }

void SetReplaying(bool replaying) { S().replaying = replaying; }

bool Replaying() { return S().replaying; }

void DeliverReplayed(const InputEvent& event) { Take(Current(), event); }
}  // namespace Input

namespace {
const ProcessReset resetInput([] { S() = {}; });
}  // namespace
