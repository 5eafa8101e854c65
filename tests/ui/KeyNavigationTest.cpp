// The screen's buttons walked with the arrows and pressed with the main key, and the
// frame's steering handed to the panel at the middle of the screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/Input.h"
#include "platform/device/SteeringInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "tests/ui/UIFixture.h"

namespace {
// Keeps the vectors in the order they arrive, so the tests can count the steered frames as well as
// compare values.
class SteerPanel : public Behaviour, public ISteerHandler {
 public:
  void OnSteer(const SteeringInput::Steer& s) override { heard.push_back(s.vector); }
  std::vector<Vector2> heard;
};

class KeyNavigationTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    canvas = PixelCanvas("Canvas");
  }
  // The click listener holds a reference to presses, so the counter must outlive the button; the
  // tests use locals that last until the test ends.
  Button* ButtonAt(const char* name, Rect r, int& presses) {
    Button* b = Box(name, canvas->transform(), r)->AddComponent<Button>();
    b->onClick.AddListener([&presses] { ++presses; });
    return b;
  }
  // Press and release both go in before the one frame runs, so no key is left held afterwards. A
  // test that needs a held key injects the press alone.
  void Tap(GameKey key) {
    Input::Inject(KeyEvent{key, true, InputDevice::Keyboard});
    Input::Inject(KeyEvent{key, false, InputDevice::Keyboard});
    RunFrames(1);
  }
  // Null while no button has the focus.
  static const Button* Focused() { return EventSystem::current()->Navigation().Focused(); }
  Canvas* canvas = nullptr;
};

TEST_F(KeyNavigationTest, TheMainKeyPressesTheMainButtonAndArrowsWalkToTheNearestThatWay) {
  int left = 0, main = 0, right = 0, below = 0;
  Button* l = ButtonAt("Left", {20, 400, 100, 80}, left);
  Button* m = ButtonAt("Main", {220, 400, 100, 80}, main);
  // Sits 20 pixels lower than Main, so walking right must accept a button that is not exactly
  // level.
  Button* r = ButtonAt("Right", {420, 420, 100, 80}, right);
  Button* b = ButtonAt("Below", {220, 700, 100, 80}, below);
  m->isMain = true;
  RunFrames(1);
  Tap(GameKey::Main);
  EXPECT_EQ(main, 1) << "nothing focused: the main button";
  EXPECT_EQ(Focused(), m);
  Tap(GameKey::Right);
  EXPECT_EQ(Focused(), r);
  EXPECT_TRUE(r->IsFocused());
  EXPECT_FALSE(m->IsFocused());
  Tap(GameKey::Right);
  EXPECT_EQ(Focused(), r) << "nothing further that way";
  // The first tap goes from Right back to Main and the second from Main to Left; the nearest
  // button that way wins, so Main is not jumped over.
  Tap(GameKey::Left);
  Tap(GameKey::Left);
  EXPECT_EQ(Focused(), l);
  // From Left's centre (70, 440), Below's centre (270, 740) is 200 across and 300 down. Right's
  // centre is also 20 lower, but 400 to the side, and is not chosen.
  Tap(GameKey::Down);
  EXPECT_EQ(Focused(), b);
  Tap(GameKey::Main);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(main, 1);
  // Walking over a button must not press it.
  EXPECT_EQ(left + right, 0);
}

TEST_F(KeyNavigationTest, CoveredOrDisabledButtonsAreNotWalkedToAndATapHidesTheFocus) {
  int under = 0, modal = 0, off = 0;
  Button* u = ButtonAt("Under", {220, 400, 100, 80}, under);
  u->isMain = true;
  // Directly above Under and uncovered, so interactable is the one thing that keeps Up from
  // reaching it.
  Button* disabled = ButtonAt("Disabled", {220, 100, 100, 80}, off);
  disabled->interactable = false;
  RunFrames(1);
  Tap(GameKey::Up);
  EXPECT_EQ(Focused(), u) << "the first arrow focuses the main button";
  Tap(GameKey::Up);
  EXPECT_EQ(Focused(), u) << "a disabled button is skipped";
  // A panel over the screen with its own main button: the one under it cannot be reached.
  Box("Modal", canvas->transform(), {0, 0, 540, 960});
  // Added after the full-window panel, so it is drawn on top of it and stays reachable.
  Button* ok = ButtonAt("Ok", {200, 600, 140, 80}, modal);
  ok->isMain = true;
  RunFrames(1);
  // Under still had the focus when the panel appeared. The key has to leave it and press the main
  // button that can be reached.
  Tap(GameKey::Main);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(ok->IsFocused());
  // The point (5, 5) is outside Ok, which spans 200..340 x 600..680, so the tap hides the focus
  // without pressing it.
  Input::InjectPointer({PointerEvent::Down, 0, {5, 5}});
  Input::InjectPointer({PointerEvent::Up, 0, {5, 5}});
  RunFrames(1);
  EXPECT_FALSE(ok->IsFocused()) << "drawn only while keys or a gamepad are in use";
}

TEST_F(KeyNavigationTest, SteeringGoesToThePanelAtTheMiddleAndArrowsThenDoNotWalk) {
  int presses = 0;
  Button* corner = ButtonAt("Corner", {400, 20, 120, 80}, presses);
  corner->isMain = true;
  // Spans y 200..760 and so contains the window's middle (270, 480), while Corner, at y 20..100,
  // stays uncovered.
  GameObject* panelObject = Box("Panel", canvas->transform(), {0, 200, 540, 560});
  SteerPanel* panel = panelObject->AddComponent<SteerPanel>();
  RunFrames(1);
  Input::Inject(KeyEvent{GameKey::Up, true, InputDevice::Keyboard});
  RunFrames(3);
  EXPECT_EQ(panel->heard, (std::vector<Vector2>{{0, 1}, {0, 1}, {0, 1}})) << "held keys steer every frame";
  EXPECT_EQ(Focused(), nullptr) << "the arrows steered instead of walking";
  Input::Inject(KeyEvent{GameKey::Up, false, InputDevice::Keyboard});
  // A stroke arrives unchanged and lasts one frame: it is the fourth vector heard, after three
  // from the held key, and the next frame adds none.
  Input::Inject(StrokeEvent{{4, -3}});
  RunFrames(1);
  EXPECT_EQ(panel->heard.back(), Vector2(4, -3));
  RunFrames(1);
  EXPECT_EQ(panel->heard.size(), 4u) << "nothing steers: nothing heard";
  Tap(GameKey::Main);
  EXPECT_EQ(presses, 1) << "the main key still presses the main button";
  // Covered at the middle: the panel is not steered and the arrows walk the buttons.
  panelObject->SetActive(false);
  RunFrames(1);
  Tap(GameKey::Up);
  EXPECT_EQ(Focused(), corner);
}
TEST_F(KeyNavigationTest, TheFocusedButtonGrowsAndGoesBackToItsSize) {
  int presses = 0;
  Button* a = ButtonAt("A", {100, 400, 100, 80}, presses);
  Button* b = ButtonAt("B", {300, 400, 100, 80}, presses);
  a->isMain = true;
  RunFrames(1);
  Tap(GameKey::Right);  // focuses the main button
  // Tap has already run a frame; one more gives the scale time to follow the focus.
  RunFrames(1);
  EXPECT_EQ(a->transform()->localScale(), Vector3(1, 1, 1) * Selectable::kFocusedScale);
  Tap(GameKey::Right);
  RunFrames(1);
  EXPECT_EQ(a->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1) * Selectable::kFocusedScale);
  // A layout that resizes the focused button keeps its size once the focus leaves.
  b->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // Runs with B still focused, so the new size is in place before the focus leaves.
  RunFrames(1);
  Tap(GameKey::Left);
  RunFrames(1);
  EXPECT_EQ(b->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
}

}  // namespace
