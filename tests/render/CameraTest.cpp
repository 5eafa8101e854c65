/*
 * Checks how the main camera is chosen, how world points map to screen pixels and back to rays,
 * and how the aspect ratio is worked out. Each test builds its own cameras through MakeCamera in a
 * fresh test world. The expected pixel values rest on a portrait screen of 540 x 960, so a test
 * that changes the screen size has to put it back.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {
class CameraTest : public TestWorld {
 protected:
  Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstActiveOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);

  Camera* tagged = MakeCamera("Tagged", "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);

  // Switching off the object, disabling the component and destroying the object each take a camera
  // out of the choice, tagged or not.
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->enabled = false;
  EXPECT_EQ(Camera::main(), second);
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenPointsAndRaysAgree) {
  Camera* cam = MakeCamera("Cam");
  cam->transform()->SetPosition({0, 5, -8});
  cam->transform()->LookAt({0, 0, 0});

  // The point looked at is in the middle of the portrait screen.
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 0.01f);
  EXPECT_NEAR(centre.y, 480, 0.01f);
  // Straight ahead, depth and plain distance agree: the square root of 25 + 64, about 9.43.
  EXPECT_NEAR(centre.z, Vector3(0, 5, -8).Magnitude(), 1e-3f);

  // Up in the world is up on the screen (smaller y), right is right (larger x).
  EXPECT_LT(cam->WorldToScreenPoint({0, 1, 0}).y, centre.y);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, centre.x);

  for (Vector3 p : {Vector3{1, 0, 2}, Vector3{-2, 1, 0.5f}, Vector3{0.3f, -0.5f, -1}}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    Ray ray = cam->ScreenPointToRay({s.x, s.y});
    // The ray through the point's screen position passes through the point.
    Vector3 toPoint = p - ray.origin;
    // The dot product is the distance along the ray to its nearest point, which holds only while
    // direction has unit length.
    Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
    EXPECT_LT(Vector3::Distance(closest, p), 1e-3f);
  }
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
  Camera* cam = MakeCamera("Cam");
  EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
  Input::SetScreenSize({1000, 500});
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
  Input::SetScreenSize({540, 960});
}
}  // namespace
