#pragma once
// Interfaces a behaviour implements (next to Behaviour) to receive pointer events. An
// event goes to the object under the pointer or, when it has no handler of that kind,
// to the nearest parent that has one; every enabled handler on that object gets it.
struct PointerEventData;

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Told at the press, before any drag, by the object that would be dragged.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

namespace SteeringInput {
struct Steer;
}

// The steering panel: gets the frame's steering (drag, stroke, keys or stick) when it is
// the top-most control at the middle of the screen.
class ISteerHandler {
 public:
  virtual ~ISteerHandler() = default;
  virtual void OnSteer(const SteeringInput::Steer& steer) = 0;
};
