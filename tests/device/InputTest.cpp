/*
 * Checks how input events travel from injection to the frame that reads them, and how steering is
 * derived from them. An injected event waits until RunFrames starts the next frame, is visible
 * during that frame, and is then dropped whether or not it was read; Deliver takes effect in the
 * current frame. Held keys and the last device used outlive the frame. Input is reached through
 * static calls, so tests that change the screen size, the recorder or the replay mode set them
 * back at the end.
 */
#include "platform/device/Input.h"

#include <utility>
#include <vector>

#include "platform/device/SteeringInput.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

namespace {
class InputTest : public TestWorld {};

TEST_F(InputTest, InjectedEventsArriveInTheNextFrameOnlyAndInOrder) {
  RunFrames(1);
  Input::InjectPointer({PointerEvent::Down, 0, {10, 20}});
  Input::InjectPointer({PointerEvent::Move, 0, {15, 25}});
  Input::InjectPointer({PointerEvent::Up, 0, {16, 26}});
  // The queue is handed over at a frame boundary, so nothing shows up halfway through a frame that
  // other code may already have read.
  EXPECT_TRUE(Input::PointerEvents().empty()) << "not in the frame of the injection";

  RunFrames(1);
  const auto& events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, PointerEvent::Down);
  EXPECT_EQ(events[1].kind, PointerEvent::Move);
  EXPECT_EQ(events[2].kind, PointerEvent::Up);
  EXPECT_EQ(events[2].position, Vector2(16, 26));

  RunFrames(1);
  EXPECT_TRUE(Input::PointerEvents().empty()) << "gone the frame after";
}

TEST_F(InputTest, EventsNobodyReadDoNotTurnUpLater) {
  Input::InjectPointer({PointerEvent::Down, 1, {1, 1}});
  Input::InjectBack();
  // The events belong to the first of these three frames; by the third they must be gone rather
  // than saved up for a late reader.
  RunFrames(3);  // nobody asks during the frame they belonged to
  EXPECT_TRUE(Input::PointerEvents().empty());
  EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, BackIsPressedForOneFrame) {
  Input::InjectBack();
  EXPECT_FALSE(Input::BackPressed());
  RunFrames(1);
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::BackPressed()) << "reading does not consume it";
  RunFrames(1);
  EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, ARestartedClockDropsEventsOfTheEarlierRun) {
  RunFrames(5);
  Input::InjectPointer({PointerEvent::Down, 0, {5, 5}});
  // The Down is still waiting for its frame when the clock restarts. It must not be mistaken for
  // an event of the new run just because frame numbers begin again.
  Engine::Get().Reset();
  RunFrames(1);
  EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, ScreenSizeIsPortraitUntilTheWindowSaysOtherwise) {
  EXPECT_EQ(Input::ScreenSize(), Vector2(540, 960));
  Input::SetScreenSize({1080, 1920});
  EXPECT_EQ(Input::ScreenSize(), Vector2(1080, 1920));
  // Puts back the size the test found, as the screen size is static state.
  Input::SetScreenSize({540, 960});
}

KeyEvent Key(GameKey key, bool down, InputDevice device = InputDevice::Keyboard) { return {key, down, device}; }

TEST_F(InputTest, AKeyIsPressedInItsFrameAndHeldUntilLetGo) {
  Input::Inject(Key(GameKey::Left, true));
  RunFrames(1);
  EXPECT_TRUE(Input::Pressed(GameKey::Left));
  EXPECT_TRUE(Input::Held(GameKey::Left));
  EXPECT_FALSE(Input::Pressed(GameKey::Right));
  RunFrames(3);
  EXPECT_FALSE(Input::Pressed(GameKey::Left)) << "a press is one frame's";
  EXPECT_TRUE(Input::Held(GameKey::Left));
  // The release ends Held but must not count as a press, hence both checks below.
  Input::Inject(Key(GameKey::Left, false));
  RunFrames(1);
  EXPECT_FALSE(Input::Held(GameKey::Left));
  EXPECT_FALSE(Input::Pressed(GameKey::Left));
}

TEST_F(InputTest, AKeyHeldOnTwoDevicesStaysHeldUntilBothLetGo) {
  Input::Inject(Key(GameKey::Up, true, InputDevice::Keyboard));
  Input::Inject(Key(GameKey::Up, true, InputDevice::Gamepad));
  // All three events arrive in the same frame. With a single down flag for each key, this keyboard
  // release would also end the gamepad's hold, so the hold has to be tracked by device.
  Input::Inject(Key(GameKey::Up, false, InputDevice::Keyboard));
  RunFrames(1);
  EXPECT_TRUE(Input::Held(GameKey::Up));
  Input::Inject(Key(GameKey::Up, false, InputDevice::Gamepad));
  RunFrames(1);
  EXPECT_FALSE(Input::Held(GameKey::Up));
}

TEST_F(InputTest, TheLastDeviceFollowsWhatThePlayerTouched) {
  // Before any event the pointer counts as the last device.
  EXPECT_EQ(Input::LastDevice(), InputDevice::Pointer);
  Input::Inject(Key(GameKey::Main, true));
  RunFrames(1);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
  Input::Inject(StickEvent{{0.1f, 0}});  // a stick resting near its middle is no one's hand
  RunFrames(1);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
  Input::Inject(StickEvent{{0.9f, 0}});
  RunFrames(1);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
  Input::InjectPointer({PointerEvent::Down, 0, {3, 3}});
  RunFrames(1);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Pointer);
}

// Drag and strokes first, then the keys, then the stick out of its dead zone.
TEST_F(InputTest, SteeringTakesOneWayAFrame) {
  using SteeringInput::Way;
  RunFrames(1);
  EXPECT_FALSE(SteeringInput::ThisFrame());

  // The deflection is about 0.22 (the root of 0.04 + 0.01), too little to steer, so ThisFrame is
  // empty rather than a zero vector.
  Input::Inject(StickEvent{{0.2f, 0.1f}});  // inside the dead zone
  RunFrames(1);
  EXPECT_FALSE(SteeringInput::ThisFrame());

  // The y sign is flipped on the way: {0.6, -0.8} on the stick becomes (0.6, 0.8) on the panel.
  Input::Inject(StickEvent{{0.6f, -0.8f}});  // right and up on the stick
  RunFrames(1);
  ASSERT_TRUE(SteeringInput::ThisFrame());
  EXPECT_EQ(SteeringInput::ThisFrame()->way, Way::Stick);
  EXPECT_EQ(SteeringInput::ThisFrame()->vector, Vector2(0.6f, 0.8f)) << "screen up is y up on the panel";

  // The stick was never let go, yet the keys win. Up and Left add up to (-1, 1), which is not
  // scaled back to length 1.
  Input::Inject(Key(GameKey::Up, true));
  Input::Inject(Key(GameKey::Left, true));
  RunFrames(1);
  EXPECT_EQ(SteeringInput::ThisFrame()->way, Way::Keys);
  EXPECT_EQ(SteeringInput::ThisFrame()->vector, Vector2(-1, 1));

  // Strokes outrank the held keys, and two in one frame are not summed: {5, -7} is dropped for {3,
  // 4}. Unlike the stick, a stroke keeps its y sign.
  Input::Inject(StrokeEvent{{5, -7}});
  Input::Inject(StrokeEvent{{3, 4}});
  RunFrames(1);
  EXPECT_EQ(SteeringInput::ThisFrame()->way, Way::Drag);
  EXPECT_EQ(SteeringInput::ThisFrame()->vector, Vector2(3, 4)) << "the last stroke of the frame";

  // No frame runs in between: a direct Drag counts at once and replaces the stroke. It lasts for
  // this frame only, so the keys take over after the next RunFrames.
  SteeringInput::Drag({-2, 9});
  EXPECT_EQ(SteeringInput::ThisFrame()->vector, Vector2(-2, 9)) << "the panel's drag, in its own frame";
  RunFrames(1);
  EXPECT_EQ(SteeringInput::ThisFrame()->way, Way::Keys) << "keys still held";

  // Left is still held, so x is -1 + 1 = 0 and only Up's y of 1 remains.
  Input::Inject(Key(GameKey::Right, true));  // left and right cancel: up is left
  RunFrames(1);
  EXPECT_EQ(SteeringInput::ThisFrame()->vector, Vector2(0, 1));
}

TEST_F(InputTest, TheRecorderHearsEveryEventInTheFrameThatTakesIt) {
  std::vector<std::pair<long, InputEvent>> heard;
  Input::SetRecorder([&](long frame, const InputEvent& e) { heard.emplace_back(frame, e); });
  RunFrames(1);
  Input::InjectPointer({PointerEvent::Down, 2, {4, 5}});
  Input::Inject(Key(GameKey::Pause, true));
  RunFrames(1);
  const long frame = Time::frameCount();
  // Delivered straight into the current frame, so the recorder hears it right away, after the two
  // injected events.
  Input::Deliver(StickEvent{{1, 0}});
  // An empty recorder stops the recording, so the stroke below is not heard and the count stays at
  // 3. The lambda refers to the local vector and must be gone before the test returns.
  Input::SetRecorder({});
  Input::Deliver(StrokeEvent{{1, 1}});
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].first, frame);
  EXPECT_EQ(std::get<PointerEvent>(heard[0].second).id, 2);
  EXPECT_EQ(std::get<KeyEvent>(heard[1].second).key, GameKey::Pause);
  EXPECT_EQ(std::get<StickEvent>(heard[2].second).position, Vector2(1, 0));
}

TEST_F(InputTest, WhileAReplayPlaysOnlyItsEventsReachTheGame) {
  Input::SetReplaying(true);
  Input::InjectBack();
  Input::Inject(Key(GameKey::Main, true));
  RunFrames(1);
  // DeliverPointer is the live route and is dropped during a replay just like the injected events;
  // DeliverReplayed is the route that still gets through.
  Input::DeliverPointer({PointerEvent::Down, 0, {1, 1}});
  Input::DeliverReplayed(Key(GameKey::Pause, true));
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_FALSE(Input::Pressed(GameKey::Main));
  EXPECT_TRUE(Input::PointerEvents().empty());
  EXPECT_TRUE(Input::Pressed(GameKey::Pause));
  Input::SetReplaying(false);
}
}  // namespace
