#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Math.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The angle between two rotations, in degrees.
double AngleBetween(Quaternion a, Quaternion b) {
  // In doubles and of unit length: a float's rounding alone reads as a few hundredths of a degree.
  auto dot = [](Quaternion p, Quaternion q) {
    return double{p.x} * q.x + double{p.y} * q.y + double{p.z} * q.z + double{p.w} * q.w;
  };
  const double d = std::fabs(dot(a, b)) / std::sqrt(dot(a, a) * dot(b, b));
  return 2 * std::acos(std::min(d, 1.0)) * 180 / 3.14159265358979;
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

TEST(MathTest, QuickSlerpStaysWithinAFewHundredthsOfADegreeOfSlerp) {
  const Quaternion from = Quaternion::Euler(10, 20, 30);
  struct Case {
    Vector3 turn;  // Euler degrees from `from` to the goal
  };
  for (const Case c : {Case{{0, 0.01f, 0}}, Case{{0, 3, 0}}, Case{{0, 45, 0}}, Case{{0, 90, 0}}, Case{{0, 150, 0}},
                       Case{{0, 179.5f, 0}}, Case{{0, 200, 0}}, Case{{40, -70, 25}}, Case{{120, 10, -160}}}) {
    const Quaternion to = from * Quaternion::Euler(c.turn);
    for (float t : {0.0f, 0.02f, 0.1333f, 0.3f, 0.5f, 0.77f, 0.95f, 1.0f}) {
      SCOPED_TRACE("turn " + std::to_string(c.turn.x) + "," + std::to_string(c.turn.y) + "," +
                   std::to_string(c.turn.z) + " at " + std::to_string(t));
      const Quaternion quick = Quaternion::QuickSlerp(from, to, t);
      const float length = std::sqrt(quick.x * quick.x + quick.y * quick.y + quick.z * quick.z + quick.w * quick.w);
      EXPECT_NEAR(length, 1, 1e-5f);
      EXPECT_LT(AngleBetween(quick, Quaternion::Slerp(from, to, t)), 0.05);
    }
  }
  // Outside [0, 1] it holds at the ends, as Slerp does.
  EXPECT_LT(AngleBetween(Quaternion::QuickSlerp(from, Quaternion::identity(), 2), Quaternion::identity()), 1e-3f);
  EXPECT_LT(AngleBetween(Quaternion::QuickSlerp(from, Quaternion::identity(), -1), from), 1e-3f);
}
