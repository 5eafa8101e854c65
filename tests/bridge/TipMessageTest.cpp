#include <gtest/gtest.h>

#include "bridge/TipMessage.h"
#include "platform/engine/Time.h"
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

TEST_F(TipMessageTest, NoticeHidesAfterItsDelayInGameTimeAndDropsNoticesWhileShowing) {
  TipMessage* notice = TipMessage::Intance();
  Time::SetTimeScale(0.5f);
  notice->Tip("金币不足", 1.0f);
  EXPECT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->text(), "金币不足");

  notice->Tip("second", 10.0f);
  EXPECT_EQ(notice->text(), "金币不足") << "dropped while the first shows";

  RunSeconds(1.9f);  // 0.95 s of game time
  EXPECT_TRUE(notice->IsShowing());
  RunSeconds(0.2f);
  EXPECT_FALSE(notice->IsShowing()) << "the first delay still holds";

  notice->Tip("third", 0.5f);
  EXPECT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->text(), "third");
  RunSeconds(1.1f);
  EXPECT_FALSE(notice->IsShowing());
}

}  // namespace
