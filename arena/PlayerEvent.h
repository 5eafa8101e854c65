#pragma once
// The full-screen touch panel that steers the player's top: the top turns to face the
// direction of the drag, measured from where the drag began. A floating ring shows where
// the finger went down and a knob where it is, so the player sees the steering, unless the
// player turned the ring off.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventHandlers.h"

class PlayerEvent : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
 public:
  static constexpr float kKnobReach = 0.06f;  // of the screen's height, from the ring's middle

  Vector3 startPoint;
  Ref<Transform> Player_t;
  Ref<GameObject> Ring;  // the ring's root, anchored where the finger went down
  Ref<Transform> Knob;   // within the ring
  int drags = 0;         // drag moves seen since the scene began

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData&) override;
  void OnEndDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  Vector3 PositionWithEventData(const PointerEventData& eventData) const;
  void DoRotate(Vector3 d);
};
