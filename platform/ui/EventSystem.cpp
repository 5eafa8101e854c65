/*
 * Turns the frame's pointer events into press, drag and click calls on UI objects, then handles
 * steering and key navigation. Each pointer that is down has an entry in pointers_, made by Press,
 * updated by Move and erased by Release; it remembers which objects were pressed and may be
 * dragged. Targets are found by a raycast followed by a climb through the parents to the nearest
 * handler. Only the instance in current_ does any work.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/device/Input.h"
#include "platform/device/SteeringInput.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"

namespace {

// The handler interfaces are not related to Behaviour, so the second dynamic_cast goes sideways
// through the object's real type.
template <class Handler>
bool HasHandler(const GameObject* go) {
  for (const auto& c : go->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && b->isActiveAndEnabled() && dynamic_cast<Handler*>(b)) return true;
  }
  return false;
}

// The object itself or its nearest parent with an enabled handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
  }
  return nullptr;
}

// Calls every enabled handler of the kind on the target; a handler may destroy anything.
template <class Handler, class Data, class Event>
void Execute(const Ref<GameObject>& target, Event& data, void (Handler::*method)(Data&)) {
  if (!target) return;
  // The handlers are gathered before the first call, since a call may change the component list.
  // Whether each one still exists and is enabled is tested just before its turn, as an earlier
  // handler may have changed that.
  std::vector<Ref<Behaviour>> handlers;
  for (const auto& c : target->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && dynamic_cast<Handler*>(b)) handlers.emplace_back(b);
  }
  for (const Ref<Behaviour>& b : handlers) {
    if (b && b->isActiveAndEnabled()) (dynamic_cast<Handler*>(b.get())->*method)(data);
  }
}

}  // namespace

EventSystem* EventSystem::Ensure() {
  if (current_) return current_.get();
  if (auto* existing = World::Get().FindObjectOfType<EventSystem>(true)) {
    current_ = existing;
    return existing;
  }
  GameObject* go = GameObject::Create("EventSystem");
  DontDestroyOnLoad(go);
  current_ = go->AddComponent<EventSystem>();
  return current_.get();
}

// The element list ends with this call, so the object is returned and not the element.
GameObject* EventSystem::RaycastAt(Vector2 point) {
  std::vector<UIElement> elements = Canvas::CollectElements();
  const UIElement* hit = Canvas::Raycast(elements, point);
  return hit ? hit->object : nullptr;
}

void EventSystem::Awake() {
  if (!current_) current_ = this;
}

// Held pointers are forgotten without an up or end-drag call; later moves and releases of those
// ids find no entry and do nothing.
void EventSystem::OnDisable() { pointers_.clear(); }

void EventSystem::OnDestroy() {
  if (current_ == this) current_.reset();
}

void EventSystem::Update() {
  if (current_ != this) return;
  // Copied: a handler may inject further input, which belongs to the next frame anyway.
  std::vector<PointerEvent> events = Input::PointerEvents();
  for (const PointerEvent& e : events) {
    switch (e.kind) {
      case PointerEvent::Down:
        Press(e.id, e.position);
        break;
      case PointerEvent::Move:
        Move(e.id, e.position);
        break;
      case PointerEvent::Up:
        Release(e.id, e.position);
        break;
    }
    // A handler may have switched this system off, in which case the remaining events of the frame
    // are dropped.
    if (!isActiveAndEnabled()) return;
  }
  const bool steering = Steer();
  if (isActiveAndEnabled()) navigation_.Update(steering);
}

// Answers whether a steering panel is under the middle of the screen while there is steering or an
// arrow key. Arrows alone give true without calling OnSteer.
bool EventSystem::Steer() {
  std::optional<SteeringInput::Steer> steer = SteeringInput::ThisFrame();
  const bool arrows = Input::Held(GameKey::Up) || Input::Held(GameKey::Down) || Input::Held(GameKey::Left) ||
                      Input::Held(GameKey::Right) || Input::Pressed(GameKey::Up) || Input::Pressed(GameKey::Down) ||
                      Input::Pressed(GameKey::Left) || Input::Pressed(GameKey::Right);
  // Only the frames with something to steer look for the panel.
  if (!steer && !arrows) return false;
  Ref<GameObject> panel = FindHandler<ISteerHandler>(RaycastAt(Input::ScreenSize() * 0.5f));
  if (!panel) return false;
  if (steer) Execute(panel, *steer, &ISteerHandler::OnSteer);
  return true;
}

void EventSystem::Press(int id, Vector2 position) {
  // A second press of the same id first finishes the old one, so its target still gets its up
  // call.
  if (pointers_.count(id)) Release(id, position);
  PointerEventData& d = pointers_[id];
  d.pointerId = id;
  d.position = d.pressPosition = position;
  GameObject* hit = RaycastAt(position);
  d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
  d.eligibleForClick = true;
  GameObject* downHandler = FindHandler<IPointerDownHandler>(hit);
  // An object that only handles clicks is remembered too, so that Release can compare it with what
  // lies under the pointer then.
  d.pointerPress = downHandler ? downHandler : FindHandler<IPointerClickHandler>(hit);
  d.pointerDrag = FindHandler<IDragHandler>(hit);
  if (downHandler) Execute(Ref<GameObject>(downHandler), d, &IPointerDownHandler::OnPointerDown);
  Execute(d.pointerDrag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(int id, Vector2 position) {
  auto found = pointers_.find(id);
  if (found == pointers_.end()) return;  // hovering: nothing listens to it
  PointerEventData& d = found->second;
  d.delta = position - d.position;
  d.position = position;
  d.pointerCurrentRaycast = RaycastAt(position);
  if (!d.pointerDrag) return;
  // The distance is measured from the press, so slow movement adds up: with a threshold of 10,
  // steps of 4 reach 4, 8 and 12, and the third starts the drag. OnDrag follows in the same call,
  // with a delta of 4.
  if (!d.dragging && (!d.useDragThreshold || (position - d.pressPosition).Magnitude() >= pixelDragThreshold)) {
    d.dragging = true;
    Execute(d.pointerDrag, d, &IBeginDragHandler::OnBeginDrag);
  }
  if (!d.dragging) return;
  // A drag taken over by another object (a panel under a button) ends the press: no click.
  if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
    Execute(d.pointerPress, d, &IPointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    // With the press forgotten, Release sends neither a second up nor a click.
    d.pointerPress.reset();
  }
  Execute(d.pointerDrag, d, &IDragHandler::OnDrag);
}

void EventSystem::Release(int id, Vector2 position) {
  auto found = pointers_.find(id);
  if (found == pointers_.end()) return;
  // A release away from the last known position counts as a move first, so the drag covers the
  // final stretch before it ends.
  if (!(position == found->second.position)) Move(id, position);
  PointerEventData& d = found->second;
  d.delta = {0, 0};
  d.pointerCurrentRaycast = RaycastAt(position);
  Execute(d.pointerPress, d, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = FindHandler<IPointerClickHandler>(d.pointerCurrentRaycast.get());
  // A click needs the same object at both ends: pressing a button and letting go beside it gives
  // the up call but no click.
  if (d.eligibleForClick && d.pointerPress && d.pointerPress.get() == clickHandler) {
    Execute(d.pointerPress, d, &IPointerClickHandler::OnPointerClick);
  }
  // The end of the drag comes last, after the up call and the click.
  if (d.dragging) Execute(d.pointerDrag, d, &IEndDragHandler::OnEndDrag);
  pointers_.erase(id);
}
