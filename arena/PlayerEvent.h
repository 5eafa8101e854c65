#pragma once
// The full-screen touch panel that steers the player's top: the top turns to face the
// direction of the drag, measured from where the drag began.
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
  Vector3 startPoint;
  Ref<Transform> Player_t;

  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}
  void OnEndDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  Vector3 PositionWithEventData(const PointerEventData& eventData) const;
  void DoRotate(Vector3 d);
};
