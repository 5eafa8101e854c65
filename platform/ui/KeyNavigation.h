#pragma once
// Walking a screen's buttons with the arrow keys or a gamepad's pad, and pressing them with
// Space, Enter or A. Only buttons a tap could reach count: shown, interactable and not
// covered at their middle. The first arrow focuses the screen's main button; later arrows
// move to the nearest button that way. A press goes to the focused button, else to the
// main button. The focus is drawn while the player uses keys or a gamepad.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

class KeyNavigation {
 public:
  // `steering`: the arrows steer a top this frame, so they do not walk the buttons.
  void Update(bool steering);

  Button* Focused() const { return focused_.get(); }

 private:
  static std::vector<Button*> Reachable();
  static Button* MainOf(const std::vector<Button*>& buttons);
  void Focus(Button* button);
  void Move(Vector2 towards, const std::vector<Button*>& buttons);

  Ref<Button> focused_;
};
