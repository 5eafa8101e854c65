/*
 * Checks the direction and angle conventions of Quaternion, comparing within a tolerance because
 * float trigonometry is not exact.
 */
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, EulerRoundTripsAndRotatesLikeTheGameExpects) {
  // 90 degrees about Y turns forward (+Z) into right (+X).
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(30, 200, 10).eulerAngles(), {30, 200, 10}, 1e-2f);
}

TEST(MathTest, LookRotationPointsForwardAtTheTarget) {
  // (3, 0, -4) has length 5, so the direction is (0.6, 0, -0.8).
  Vector3 dir = Vector3(3, 0, -4).Normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
}
