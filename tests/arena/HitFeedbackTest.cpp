// What a player sees and feels of hits and knock-outs: a hard hit on the player's top
// shakes the camera, and a knocked-out top sinks into its pocket before it is gone.
#include <gtest/gtest.h>

#include "arena/CameraShake.h"
#include "tests/arena/ArenaFixture.h"

namespace {

class HitFeedbackTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    Floor();
  }
};

TEST_F(HitFeedbackTest, OnlyAHardHitOnThePlayersTopShakesTheCamera) {
  auto* shake = GameObject::Create("Main Camera")->AddComponent<CameraShake>().get();
  struct Case {
    float speed;
    bool shakes;
  };
  for (Case c : {Case{2, false}, Case{9, true}}) {
    SCOPED_TRACE(c.speed);
    auto* player = MakeTop<RB_Player>("Player", {-0.65f, 0.5f, 0});
    auto* rival = MakeTop<RB_AI>("Rival", {0.65f, 0.5f, 0});
    RunFrames(1);
    rival->CancelInvoke();
    player->GetComponent<Rigidbody>()->SetVelocity({c.speed, 0, 0});
    float most = 0;
    for (int i = 0; i < 120 && !player->LastCollidedObject; ++i) {
      Steps(1);
      most = std::max(most, shake->amplitude());
    }
    ASSERT_TRUE(player->LastCollidedObject) << "never met";
    Steps(1);
    most = std::max(most, shake->amplitude());
    EXPECT_EQ(most > 0, c.shakes);
    // It dies away within a moment and the camera is back where it was.
    RunSeconds(1);
    EXPECT_EQ(shake->amplitude(), 0);
    EXPECT_EQ(shake->transform()->localPosition(), Vector3::zero());
    DestroyImmediate(player->gameObject());
    DestroyImmediate(rival->gameObject());
  }
}

TEST_F(HitFeedbackTest, AKnockedOutTopSinksIntoItsPocketBeforeItIsGone) {
  MakeManager();
  Pocket({3, 0.5f, 0});
  auto* top = MakeTop<RB_AI>("Faller", {0, 0.5f, 0});
  RunFrames(1);
  top->CancelInvoke();
  Ref<RB_AI> faller(top);
  top->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
  ASSERT_TRUE(StepsUntil([&] { return faller->GetComponent<Rigidbody>()->isKinematic(); }, 120)) << "never fell in";
  const float from = faller->transform()->position().y;
  RunSeconds(RB_Collision::kKnockOutDelay * 0.75f);
  ASSERT_TRUE(faller) << "gone at once";
  EXPECT_LT(faller->transform()->position().y, from - 0.5f);
  EXPECT_LT(faller->transform()->localScale().x, 0.8f);
  RunSeconds(RB_Collision::kKnockOutDelay);
  EXPECT_FALSE(faller);
}

}  // namespace
