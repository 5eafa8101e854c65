#pragma once
// Turns the frame's mouse and touch input into pointer events on UI objects: down, up,
// click (released over the object it was pressed on), and begin drag, drag, end drag,
// each sent to the top-most control under the pointer that takes touches. The frame's
// steering goes to the steering panel when it is the top-most control at the middle of the
// screen; otherwise the arrows walk the screen's buttons. One event system serves the whole
// game; the first canvas creates it and it survives scene loads.
#include <map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/KeyNavigation.h"
#include "platform/ui/PointerEventData.h"

class EventSystem : public Behaviour {
 public:
  // A pressed pointer must move this many pixels before a drag begins.
  float pixelDragThreshold = 10;

  static EventSystem* current() { return current_.get(); }
  // The running event system, created when there is none.
  static EventSystem* Ensure();
  // The top-most object under a screen point whose graphic takes touches.
  static GameObject* RaycastAt(Vector2 screenPoint);

  bool IsPointerPressed(int pointerId) const { return pointers_.count(pointerId) > 0; }
  const KeyNavigation& Navigation() const { return navigation_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Press(int pointerId, Vector2 position);
  void Move(int pointerId, Vector2 position);
  void Release(int pointerId, Vector2 position);
  // Hands the frame's steering to the panel at the middle of the screen; false without one.
  bool Steer();

  std::map<int, PointerEventData> pointers_;
  KeyNavigation navigation_;
  static inline Ref<EventSystem> current_;
};
