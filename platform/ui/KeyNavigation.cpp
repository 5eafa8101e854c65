/*
 * Turns the frame's arrow and submit presses into a change of focus or a button press. Update
 * drives the rest: on a frame with such input it gathers the reachable buttons afresh, then
 * refocuses, moves or presses. The focused button is the only state kept between frames. It
 * changes through Focus, which unmarks the old button, while Update marks the new one at its end.
 */
#include "platform/ui/KeyNavigation.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
Vector2 Middle(const Button& b) { return RectTransform::ScreenRectOf(b.transform()).center(); }

// Climbs the parents because the raycast may hit a child of the button; a null hit gives false.
bool Within(const GameObject* hit, const GameObject* button) {
  for (const Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject() == button) return true;
  }
  return false;
}

// Screen directions of the arrows (pixels, y down).
struct Arrow {
  GameKey key;
  Vector2 towards;
};
constexpr Arrow kArrows[] = {
    {GameKey::Up, {0, -1}}, {GameKey::Down, {0, 1}}, {GameKey::Left, {-1, 0}}, {GameKey::Right, {1, 0}}};
}  // namespace

std::vector<Button*> KeyNavigation::Reachable() {
  std::vector<UIElement> elements = Canvas::CollectElements();
  std::vector<Button*> out;
  for (Button* b : World::Get().FindObjectsOfType<Button>()) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    const UIElement* hit = Canvas::Raycast(elements, Middle(*b));
    if (hit && Within(hit->object, b->gameObject())) out.push_back(b);
  }
  return out;
}

Button* KeyNavigation::MainOf(const std::vector<Button*>& buttons) {
  for (Button* b : buttons) {
    if (b->isMain) return b;
  }
  return nullptr;
}

void KeyNavigation::Focus(Button* button) {
  if (focused_.get() == button) return;
  if (focused_) focused_->SetFocused(false);
  focused_ = button;
}

void KeyNavigation::Move(Vector2 towards, const std::vector<Button*>& buttons) {
  const Vector2 from = Middle(*focused_);
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : buttons) {
    if (b == focused_.get()) continue;
    const Vector2 d = Middle(*b) - from;
    const float along = d.x * towards.x + d.y * towards.y;
    const float across = std::fabs(d.x * towards.y - d.y * towards.x);
    // Only what lies that way (within about 70 degrees), straight ahead first: a button off to
    // the side counts as twice as far.
    if (along < 1 || along < 0.35f * across) continue;
    // Going right, a button at (100, 40) scores 100 + 2 * 40 = 180 and loses to one at (150, 0),
    // which scores 150 though it is farther.
    const float score = along + 2 * across;
    if (!best || score < bestScore) best = b, bestScore = score;
  }
  if (best) Focus(best);
}

void KeyNavigation::Update(bool steering) {
  if (focused_ && !focused_->isActiveAndEnabled()) Focus(nullptr);
  const bool submit = Input::Pressed(GameKey::Main);
  Vector2 towards{0, 0};
  if (!steering) {
    for (const Arrow& a : kArrows) {
      // With two arrows pressed in one frame the later in the table wins, so the direction is
      // never diagonal.
      if (Input::Pressed(a.key)) towards = a.towards;
    }
  }
  if (submit || towards.Magnitude() > 0) {
    std::vector<Button*> buttons = Reachable();
    const bool reachable = focused_ && std::find(buttons.begin(), buttons.end(), focused_.get()) != buttons.end();
    if (!reachable) {
      Button* main = MainOf(buttons);
      // Without a main button an arrow takes the first reachable one; a submit alone clears the
      // focus, so nothing is pressed below.
      Focus(main ? main : towards.Magnitude() > 0 && !buttons.empty() ? buttons.front() : nullptr);
    } else if (!submit) {
      // Move reads focused_ unchecked; reachable guarantees it is set.
      Move(towards, buttons);
    }
    if (submit && focused_) {
      Ref<Button> pressed = focused_;
      pressed->Press();  // may close the screen it is on
    }
  }
  // A tap or a click puts the focus away; keys and gamepads show it.
  if (focused_) focused_->SetFocused(Input::LastDevice() != InputDevice::Pointer);
}
