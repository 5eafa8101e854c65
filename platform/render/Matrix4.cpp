/*
 * Builds and applies the transforms that place meshes and project them to the screen. Points are
 * column vectors, so in a product the right-hand matrix acts first: projection * view * model.
 */
#include "platform/render/Matrix4.h"

#include <cmath>

Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  Matrix4 r;
  // The first three columns are the scaled axes after rotation; the fourth is the position.
  Vector3 x = q * Vector3{s.x, 0, 0};
  Vector3 y = q * Vector3{0, s.y, 0};
  Vector3 z = q * Vector3{0, 0, s.z};
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
  r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1;
  return r;
}

Matrix4 Matrix4::View(Vector3 p, Quaternion q) {
  Quaternion inv = q.Normalized().Inverse();
  Matrix4 r = TRS({0, 0, 0}, inv, {1, 1, 1});
  // The inverse takes the move off before the turn, so the negated position has to be rotated too.
  Vector3 t = inv * -p;
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float n, float f) {
  Matrix4 r;
  float t = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  // A new matrix is the identity, and a leftover 1 at (3, 3) would spoil w.
  for (float& v : r.m) v = 0;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // As w = z, depth runs from -1 at the near plane to 1 at the far one. For n = 1, f = 3 this row
  // is 2z - 3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1;
  return r;
}

Matrix4 Matrix4::Ortho2D(float w, float h) {
  Matrix4 r;
  r.at(0, 0) = 2.0f / w;
  r.at(1, 1) = -2.0f / h;
  r.at(0, 3) = -1;
  r.at(1, 3) = 1;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  }
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Avoids dividing by zero for a point level with the camera, which lands very far out instead.
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return {x / w, y / w, z / w};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

void Matrix4::NormalMatrix(float out[9]) const {
  float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  // A scale flattened to zero has no inverse and yields a zero matrix. For scale (2, 1, 1) det is
  // 2 and the diagonal becomes 0.5, 1, 1.
  float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The inverse is the transposed cofactor matrix over det, so its transpose is the
  // cofactor matrix itself (rows A B C / D E F / G H I), stored column by column.
  out[0] = A * k, out[1] = D * k, out[2] = G * k;
  out[3] = B * k, out[4] = E * k, out[5] = H * k;
  out[6] = C * k, out[7] = F * k, out[8] = I * k;
}
