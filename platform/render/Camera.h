#pragma once
// A perspective view of the scene from its Transform, looking along forward. The main
// camera is the active one tagged "MainCamera", else the first active camera.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Registry.h"

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component, public Registry<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f};
  bool enabled = true;

  static Camera* main();

  // Width over height of the screen.
  float aspect() const;
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;
  // Screen pixels from the top-left, y down; z is the depth in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Ray ScreenPointToRay(Vector2 screen) const;

 private:
  bool IsActive() const;
};
