/*
 * Picks the camera in use and converts between world space and screen pixels. Points go through
 * the view and projection matrices, while rays are rebuilt from the field of view without
 * inverting a matrix. Both directions read the Transform's drawn placement, so they agree.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"

bool Camera::IsActive() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : All()) {
    if (!c->IsActive()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  Vector2 s = Input::ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Matrix4 Camera::ViewMatrix() const { return Matrix4::View(transform()->DrawnPosition(), transform()->DrawnRotation()); }

Matrix4 Camera::ProjectionMatrix() const {
  return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 view = ViewMatrix().MultiplyPoint(world);
  Vector3 ndc = ProjectionMatrix().MultiplyPoint(view);
  Vector2 s = Input::ScreenSize();
  return {(ndc.x * 0.5f + 0.5f) * s.x, (0.5f - ndc.y * 0.5f) * s.y, view.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector2 s = Input::ScreenSize();
  float ndcX = s.x > 0 ? screen.x / s.x * 2.0f - 1.0f : 0.0f;
  float ndcY = s.y > 0 ? 1.0f - screen.y / s.y * 2.0f : 0.0f;
  // Half the view's height at depth 1: at 60 degrees, tan 30 = 0.577.
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 local{ndcX * t * aspect(), ndcY * t, 1.0f};
  // The camera as drawn, so a touch hits what the player sees.
  Quaternion q = transform()->DrawnRotation();
  Vector3 dir = (q * local).Normalized();
  // The ray starts on the near plane, so a slanted ray needs a longer first stretch: at the middle
  // of the top edge the cosine is 0.866, and 0.3 / 0.866 = 0.346.
  Vector3 origin =
      transform()->DrawnPosition() + dir * (nearClipPlane / std::fabs(Vector3::Dot(dir, q * Vector3::forward())));
  return {origin, dir};
}
