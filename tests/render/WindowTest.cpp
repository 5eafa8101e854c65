// The window's event pump, fed through SDL's real event queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device/Input.h"
#include "tests/render/WindowFixture.h"

namespace {
// Other tests' windows on the same X server take and give focus at any moment; while this
// lives, only the window events pushed by the test (window id 0) reach the window.
struct OnlyPushedWindowEvents {
  // SDL asks the filter about each event as it is added, and a return of 0 drops it. Only window
  // events with a non-zero window id are refused, so mouse, key, touch and quit events pass as
  // before.
  OnlyPushedWindowEvents() {
    SDL_SetEventFilter(
        [](void*, SDL_Event* e) { return e->type == SDL_WINDOWEVENT && e->window.windowID != 0 ? 0 : 1; }, nullptr);
    // Flushed after the filter is in place, so no real window event can slip into the queue
    // between the two steps.
    SDL_FlushEvent(SDL_WINDOWEVENT);
  }
  // SDL holds one event filter for the whole process, so it is lifted here even when a failed
  // ASSERT leaves the test early. Copies are forbidden below because the end of a copy would lift
  // the filter while the first object still relies on it.
  ~OnlyPushedWindowEvents() { SDL_SetEventFilter(nullptr, nullptr); }
  OnlyPushedWindowEvents(const OnlyPushedWindowEvents&) = delete;
  OnlyPushedWindowEvents& operator=(const OnlyPushedWindowEvents&) = delete;
};

class WindowTest : public WindowFixture {
 protected:
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error, so an event lost to the filter fails the test as well.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The window id stays 0 from the zeroed event, which is what lets it through
  // OnlyPushedWindowEvents.
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
};

TEST_F(WindowTest, TheScreenIsThePortraitWindowInPixels) {
  EXPECT_EQ(Window::Current(), window.get());
  EXPECT_EQ(window->Width(), 540);
  EXPECT_EQ(window->Height(), 960);
  EXPECT_EQ(Input::ScreenSize(), Vector2(540, 960));
}

// Pushed events wait in SDL's queue until RunFrames pumps them. Six go in and four come out, in
// the order pushed: the hover and the mouse copy of a touch are dropped.
TEST_F(WindowTest, MouseAndTouchBecomePointerEventsOfThisFrame) {
  RunFrames(1);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.state = SDL_BUTTON_LMASK;
  move.motion.x = 110;
  move.motion.y = 210;
  Push(move);
  SDL_Event hover = move;
  hover.motion.state = 0;  // no button held: not a pointer
  Push(hover);
  Push(MouseButton(SDL_MOUSEBUTTONUP, 120, 220));
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  RunFrames(1);

  const auto& events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, PointerEvent::Down);
  EXPECT_EQ(events[0].id, 0);
  EXPECT_EQ(events[0].position, Vector2(100, 200));
  EXPECT_EQ(events[1].kind, PointerEvent::Move);
  EXPECT_EQ(events[1].position, Vector2(110, 210));
  EXPECT_EQ(events[2].kind, PointerEvent::Up);
  EXPECT_EQ(events[3].kind, PointerEvent::Down);
  EXPECT_EQ(events[3].id, 4) << "finger id + 1";
  // Finger positions are fractions of the window: 0.5 of 540 is 270 and 0.25 of 960 is 240. Adding
  // 1 to the finger id keeps finger 0 apart from the mouse, whose id is 0.
  EXPECT_EQ(events[3].position, Vector2(270, 240));

  RunFrames(1);
  EXPECT_TRUE(Input::PointerEvents().empty());
}

// The injected press was made first and comes first in the list, and neither source displaces the
// other.
TEST_F(WindowTest, InjectedAndRealEventsShareTheFrame) {
  Input::InjectPointer({PointerEvent::Down, 7, {1, 2}});
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 3, 4));
  RunFrames(1);
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[0].id, 7);
  EXPECT_EQ(Input::PointerEvents()[1].id, 0);
}

// The press and its repeat go into separate frames, so the second check sees the repeat alone. No
// key-up is pushed between the two keys, yet the second key still counts as a fresh press.
TEST_F(WindowTest, EscapeAndAndroidBackAreTheBackKeyOnce) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
    SDL_Event repeat = e;
    repeat.key.repeat = 1;
    RunFrames(1);
    EXPECT_TRUE(Input::BackPressed()) << key;
    Push(repeat);  // held down: no second press
    RunFrames(1);
    EXPECT_FALSE(Input::BackPressed()) << key;
  }
}

// Closing only records a request with exit code 0; the engine is still there to be questioned
// after the frame.
TEST_F(WindowTest, ClosingTheWindowAsksTheGameToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  RunFrames(1);
  EXPECT_TRUE(Engine::Get().QuitRequested());
  EXPECT_EQ(Engine::Get().ExitCode(), 0);
}

// Listeners are told about one combined state, focused and not minimised. Lost gives false,
// minimised changes nothing, gained is still held back by the minimised state, and restored gives
// true: four events, two calls.
TEST_F(WindowTest, FocusListenersHearOfEachChangeOnce) {
  OnlyPushedWindowEvents filter;
  std::vector<bool> heard;
  int id = Window::OnFocusChanged.Add([&](bool focused) { heard.push_back(focused); });
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  RunFrames(1);
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // still away: no news
  RunFrames(1);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // focused but minimised: still away
  RunFrames(1);
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(window->Focused());

  // The listener writes to a local vector while the listener list is static, so it must be removed
  // before the test returns. The loss pushed afterwards shows that a removed listener stays
  // silent.
  Window::OnFocusChanged.Remove(id);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  RunFrames(1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WindowTest, WhileAReplayPlaysTheWindowsFocusAndSizeAreNotTheGames) {
  OnlyPushedWindowEvents filter;
  std::vector<bool> heard;
  int id = Window::OnFocusChanged.Add([&](bool focused) { heard.push_back(focused); });
  Input::SetReplaying(true);
  Input::SetScreenSize({400, 800});  // the recorded screen
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  RunFrames(1);
  EXPECT_TRUE(heard.empty()) << "the replay's own focus lines pause it, not the watcher's window";
  EXPECT_EQ(Input::ScreenSize(), Vector2(400, 800));
  Input::SetReplaying(false);
  // The gain counts as a change although the loss before it was never announced. Both events fall
  // into one frame and are still heard one by one, not merged into the final state.
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "afterwards they reach it again";
  Window::OnFocusChanged.Remove(id);
}

TEST_F(WindowTest, ResizingChangesTheScreenAndTheFrame) {
  renderer->CaptureFrames(true);
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  SDL_SetWindowSize(sdl, 600, 700);
  // The X server resizes the window in its own time, so the loop pumps frames until the new size
  // arrives, giving up after 60 tries with a pause of 5 ms each. The check below then reports the
  // size reached.
  for (int i = 0; i < 60 && Input::ScreenSize() != Vector2(600, 700); ++i) {
    SDL_Delay(5);
    RunFrames(1);
  }
  EXPECT_EQ(Input::ScreenSize(), Vector2(600, 700));
  // One more frame is drawn once the size is known, so the captured frame is sure to have been
  // made at the new size.
  RunFrames(1);
  EXPECT_EQ(renderer->lastFrame().width(), 600);
  EXPECT_EQ(renderer->lastFrame().height(), 700);
}
}  // namespace

namespace {
// Each setting on this machine's renderer: a software one draws plain unless asked.
TEST(WindowAntialiasingTest, AutoIsPlainOnASoftwareRendererAndOnAsksForSamples) {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!(display && *display) && !(driver && *driver)) GTEST_SKIP() << "needs a display: run under xvfb-run";
  // The fixture is not used because each case needs a window with its own settings. The lambda
  // returns a value, so it can only EXPECT; callers ASSERT on the pointer before using it. Each
  // block closes its window before the next one opens.
  auto open = [](Antialiasing a) {
    WindowSettings settings;
    settings.antialiasing = a;
    std::string error;
    auto w = Window::Open(settings, error);
    EXPECT_TRUE(w) << error;
    return w;
  };
  {
    auto w = open(Antialiasing::Auto);
    ASSERT_TRUE(w);
    const bool software = w->SoftwareRenderer();
    if (software) {
      // Either 0 or 1 sample means no multisampling, so both are accepted.
      EXPECT_LE(w->Samples(), 1);
    } else {
      EXPECT_GT(w->Samples(), 1);
    }
  }
  {
    auto w = open(Antialiasing::Off);
    ASSERT_TRUE(w);
    EXPECT_LE(w->Samples(), 1);
  }
  {
    auto w = open(Antialiasing::On);
    ASSERT_TRUE(w);
    EXPECT_GT(w->Samples(), 1);  // Mesa's software renderers and GPUs all offer 4x
  }
}
}  // namespace
