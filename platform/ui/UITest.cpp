/*
 * Finds objects by path and plays pointer gestures at screen points by injecting events in order:
 * down, any moves, up.
 */
#include "platform/ui/UITest.h"

#include <algorithm>

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

std::optional<Vector2> UITest::CenterOf(const std::string& path) {
  GameObject* go = GameObject::Find(path);
  if (!go) {
    Log::Warning("UITest: no shown object at \"" + path + "\"");
    return std::nullopt;
  }
  return RectTransform::ScreenRectOf(go->transform()).center();
}

bool UITest::Click(const std::string& path, int pointerId) {
  std::optional<Vector2> at = CenterOf(path);
  if (!at) return false;
  // Both events use one point, found before the press, so anything the press moves does not shift
  // the release.
  Input::InjectPointer({PointerEvent::Down, pointerId, *at});
  Input::InjectPointer({PointerEvent::Up, pointerId, *at});
  return true;
}

void UITest::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  // Keeps the division below from using zero; the last move has fraction 1 and lands on the end
  // point.
  steps = std::max(steps, 1);
  Input::InjectPointer({PointerEvent::Down, pointerId, from});
  for (int i = 1; i <= steps; ++i) {
    Input::InjectPointer({PointerEvent::Move, pointerId, from + (to - from) * (static_cast<float>(i) / steps)});
  }
  Input::InjectPointer({PointerEvent::Up, pointerId, to});
}
