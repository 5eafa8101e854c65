/*
 * Follows injected input from the call that queues it to the frame that shows it. An event becomes
 * readable with the next RunFrames(1), stays readable for that whole frame however often it is
 * read, and is gone one frame later. Input is reached through static calls, so the test that
 * changes the screen size also puts it back.
 */
#include "platform/device/Input.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace {
class InputTest : public TestWorld {};

TEST_F(InputTest, InjectedEventsArriveInTheNextFrameOnlyAndInOrder) {
  RunFrames(1);
  Input::InjectPointer({PointerEvent::Down, 0, {10, 20}});
  Input::InjectPointer({PointerEvent::Move, 0, {15, 25}});
  Input::InjectPointer({PointerEvent::Up, 0, {16, 26}});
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
  // The event was injected after frame 5, so it belongs to frame 6 of the old count; the first
  // frame after the reset must not deliver it.
  Engine::Get().Reset();
  RunFrames(1);
  EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, ScreenSizeIsPortraitUntilTheWindowSaysOtherwise) {
  EXPECT_EQ(Input::ScreenSize(), Vector2(540, 960));
  Input::SetScreenSize({1080, 1920});
  EXPECT_EQ(Input::ScreenSize(), Vector2(1080, 1920));
  // The size is static state that this test body changed, so the starting value goes back before
  // the next test.
  Input::SetScreenSize({540, 960});
}
}  // namespace
