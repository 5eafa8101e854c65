#pragma once
// A 4x4 matrix in GL's column-major order, for placing meshes and cameras.
#include "platform/engine/Math.h"

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // World to view: the camera's inverse placement (scale ignored), view space keeps +Z forward.
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // View (+Z forward, left-handed) to GL clip space; `fovY` in degrees.
  static Matrix4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
  // Screen pixels (top-left origin, y down) to GL clip space.
  static Matrix4 Ortho2D(float width, float height);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyVector(Vector3 v) const;
  // Inverse-transpose of the upper 3x3, for normals under non-uniform scale.
  void NormalMatrix(float out[9]) const;
};
