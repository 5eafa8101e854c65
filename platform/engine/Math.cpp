/*
 * Builds, reads back and blends rotations held as quaternions. LookRotation goes from a pair of
 * directions through a matrix to a quaternion, and eulerAngles recovers the angles that Euler
 * would compose. Both blends clamp their fraction to 0..1 and take the shorter way round; Slerp
 * uses exact sine weights, while QuickSlerp corrects the fraction it hands to Nlerp.
 */
#include "platform/engine/Math.h"

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() < 1e-8f) return identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // When `up` is parallel to `forward` the cross product vanishes, so world forward stands in for
  // it: looking straight up gives r = (-1, 0, 0) and u = (0, 0, 1).
  if (r.SqrMagnitude() < 1e-8f) r = Vector3::Cross(Vector3::forward(), f).Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix; convert it to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times one component, picked to be well away from zero. Identity
  // has trace 3, so s = 4 and w = 1; a half turn about Y has trace -1 and takes the m11 branch,
  // where s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
static float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Y * X * Z composition.
  float sinX = 2 * (w * x - y * z);
  // Rounding can carry the value just past 1, where asin would answer NaN.
  sinX = Mathf::Clamp(sinX, -1, 1);
  float ex = std::asin(sinX);
  float ey, ez;
  // Within about a degree of straight up or down, yaw and roll turn about the same axis and only
  // their combination can be recovered. Roll is then set to 0 and yaw takes it all: Euler(90, 50,
  // 20) reads back as (90, 30, 0).
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  } else {
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::QuickSlerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // A straight blend lags in the first half and leads in the second, the more so the wider
  // the angle: the cubic bends its fraction back to the steady one.
  const float wide = 1.0904f + d * (-3.2452f + d * (3.55645f - d * 1.43519f));
  const float base = 0.848013f + d * (-1.06021f + d * 0.215638f);
  const float k = wide * (t - 0.5f) * (t - 0.5f) + base;
  // The correction is zero at t = 0, 0.5 and 1, so the ends and the middle stay exact. At t = 0.25
  // with d = 0, k is about 0.916 and the fraction becomes about 0.293.
  return Nlerp(a, b, t + t * (t - 0.5f) * (t - 1) * k);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sin(theta) approaches zero and the divisions below would lose their
  // precision.
  if (cosTheta > 0.9995f) return Nlerp(a, b, t);
  float theta = std::acos(cosTheta);
  float sa = std::sin((1 - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}
