/*
 * Checks the on-screen notice from construction to hiding. Each test takes the notice from
 * Intance, inspects the canvas and text objects under it, and where timing matters calls Tip and
 * lets simulated seconds pass with RunSeconds. Screen size and time scale are set through static
 * calls, so a test sets them before the step that depends on them.
 */
#include <gtest/gtest.h>

#include "bridge/TipMessage.h"
#include "platform/device/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

class TipMessageTest : public TestWorld {};

TEST_F(TipMessageTest, BuildsItsPersistentOverlayOnceWithTheTextHidden) {
  TipMessage* notice = TipMessage::Intance();
  EXPECT_EQ(TipMessage::Intance(), notice);
  EXPECT_EQ(notice->gameObject()->name(), "TipMessage");
  EXPECT_TRUE(notice->gameObject()->IsPersistent());
  ASSERT_NE(notice->canvasObject(), nullptr);
  EXPECT_EQ(notice->canvasObject()->name(), "TipCanvas");
  EXPECT_TRUE(notice->canvasObject()->IsPersistent());
  ASSERT_NE(notice->tipObject(), nullptr);
  EXPECT_EQ(notice->tipObject()->name(), "tip");
  EXPECT_EQ(notice->tipObject()->transform()->parent(), notice->canvasObject()->transform());
  EXPECT_FALSE(notice->IsShowing());
  EXPECT_EQ(GameObject::Find("TipCanvas/tip"), nullptr) << "hidden objects are not found";
}

TEST_F(TipMessageTest, OverlayScalesFromTheScreenAndCentresALargeLineAQuarterUp) {
  // Set before Intance so that the overlay is built from this size. 963 does not divide evenly by
  // 4: 240.75 must become 240, which a fractional or rounded-up position would fail.
  Input::SetScreenSize({541, 963});
  TipMessage* notice = TipMessage::Intance();
  auto* scaler = notice->canvasObject()->GetComponent<CanvasScaler>();
  ASSERT_NE(notice->canvasObject()->GetComponent<Canvas>(), nullptr);
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution, Vector2(541, 963));
  EXPECT_EQ(notice->tipObject()->transform()->localPosition(), Vector3(0, 240, 0)) << "963 / 4, rounded toward zero";
  auto* text = notice->tipObject()->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->font, "Arial");
  EXPECT_EQ(text->fontSize, 100);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->horizontalOverflow, Text::HorizontalWrapMode::Overflow);
  notice->Tip("金币不足", 1.0f);
  EXPECT_EQ(text->text, "金币不足");
  Input::SetScreenSize({540, 960});
}

TEST_F(TipMessageTest, NoticeHidesAfterItsDelayInGameTimeAndDropsNoticesWhileShowing) {
  TipMessage* notice = TipMessage::Intance();
  // At half speed a delay of 1 s lasts 2 s of run time, so a delay counted in real time would end
  // too early and fail the check after 1.9 s.
  Time::SetTimeScale(0.5f);
  notice->Tip("金币不足", 1.0f);
  EXPECT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->text(), "金币不足");

  notice->Tip("second", 10.0f);
  EXPECT_EQ(notice->text(), "金币不足") << "dropped while the first shows";

  RunSeconds(1.9f);  // 0.95 s of game time
  EXPECT_TRUE(notice->IsShowing());
  // 2.1 s in total is 1.05 s of game time, just past the first delay. Had the dropped notice
  // passed on its 10 s, the text would still be showing.
  RunSeconds(0.2f);
  EXPECT_FALSE(notice->IsShowing()) << "the first delay still holds";

  // Once hidden, the notice accepts a new text. Its 0.5 s takes 1 s at half speed, and the 1.1 s
  // run below covers it.
  notice->Tip("third", 0.5f);
  EXPECT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->text(), "third");
  RunSeconds(1.1f);
  EXPECT_FALSE(notice->IsShowing());
}

}  // namespace
