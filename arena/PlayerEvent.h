#pragma once
// The full-screen touch panel that steers the player's top: the top turns to face the
// direction of the drag, measured from where the drag began. A floating ring shows where
// the finger went down and a knob where it is, so the player sees the steering, unless the
// player turned the ring off.
// The drag goes through the game's one steering input, so the keys, a gamepad's stick and
// the autoplayers turn the top the same way: whatever steers reaches OnSteer.
#include <array>

#include "platform/device/SteeringInput.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventHandlers.h"

class PlayerEvent : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public ISteerHandler {
 public:
  static constexpr float kKnobReach = 0.06f;  // of the screen's height, from the ring's middle

  Vector3 startPoint;
  Ref<Transform> Player_t;
  Ref<GameObject> Ring;  // the ring's root, anchored where the finger went down
  Ref<Transform> Knob;   // within the ring
  // Steering seen since the scene began, by way (drag, keys, stick).
  std::array<int, 3> steered{};

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData&) override;
  void OnEndDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnSteer(const SteeringInput::Steer& steer) override;
  int Steered(SteeringInput::Way way) const { return steered[static_cast<std::size_t>(way)]; }

  Vector3 PositionWithEventData(const PointerEventData& eventData) const;
  void DoRotate(Vector3 d);
  // Keys and sticks: the top faces the direction held, sideways included.
  void Face(Vector2 direction);
};
