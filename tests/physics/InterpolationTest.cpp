#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace {

class InterpolationTest : public TestWorld {
 protected:
  // A ball gliding along x at `speed` with nothing to slow it, and a marker riding on it.
  GameObject* Glider(float speed) {
    GameObject* go = GameObject::Create("Glider");
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetVelocity({speed, 0, 0});
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetParent(go->transform(), false);
    marker->transform()->SetLocalPosition({0, 1, 0});
    return go;
  }
  // How far `read` moved in each of `frames` frames of 1/60 s.
  std::vector<float> MovesPerFrame(int frames, const std::function<float()>& read) {
    std::vector<float> moves;
    float last = read();
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      const float now = read();
      moves.push_back(now - last);
      last = now;
    }
    return moves;
  }
};

TEST_F(InterpolationTest, ABodyAtConstantSpeedIsDrawnMovingTheSameAmountEveryFrame) {
  constexpr float kSpeed = 6;
  Transform* glider = Glider(kSpeed)->transform();
  RunFrames(6);  // past the first steps, where the glide starts from rest

  const std::vector<float> simulated = MovesPerFrame(60, [&] { return glider->position().x; });
  // The simulation itself advances 50 times a second: one frame in six does not move.
  EXPECT_GE(std::count(simulated.begin(), simulated.end(), 0.0f), 9);

  const std::vector<float> drawn = MovesPerFrame(60, [&] { return glider->DrawnPosition().x; });
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i], kSpeed / 60, kSpeed / 60 * 0.02f) << "frame " << i;
  }
}

TEST_F(InterpolationTest, ChildrenRideAlongAndTheDrawnPoseNeverRunsAhead) {
  GameObject* go = Glider(6);
  Transform* marker = go->transform()->Find("Marker");
  RunFrames(7);
  const Vector3 body = go->transform()->position();
  const Vector3 drawn = go->transform()->DrawnPosition();
  EXPECT_LE(drawn.x, body.x);
  EXPECT_GT(drawn.x, body.x - 6 * Time::fixedDeltaTime - 1e-4f) << "at most one step behind";
  const Vector3 markerDrawn = marker->DrawnPosition();
  EXPECT_NEAR(markerDrawn.x, drawn.x, 1e-4f);
  EXPECT_NEAR(markerDrawn.y, drawn.y + 1, 1e-4f);
}

TEST_F(InterpolationTest, AMoveOutsideTheStepsOrABodyAtRestIsDrawnWhereItIs) {
  GameObject* go = Glider(6);
  RunFrames(7);
  go->transform()->SetPosition({-3, 2, 1});  // a respawn between steps
  EXPECT_EQ(go->transform()->DrawnPosition(), go->transform()->position());

  go->GetComponent<Rigidbody>()->SetVelocity({});
  RunFrames(4);
  EXPECT_EQ(go->transform()->DrawnPosition(), go->transform()->position());
  go->SetActive(false);  // no longer stepped: its last glide does not linger
  RunFrames(4);
  EXPECT_EQ(go->transform()->DrawnPosition(), go->transform()->position());
}

}  // namespace
