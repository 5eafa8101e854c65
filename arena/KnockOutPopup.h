#pragma once
// A knock-out by the player shows: "KO +30" rises from the player's top and fades, and
// the knock-out counter pops.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

class Text;

class KnockOutPopup : public Behaviour {
 public:
  static constexpr float kSeconds = 1.1f;  // rising and fading
  static constexpr float kRise = 0.12f;    // of the screen's height
  static constexpr float kPopSeconds = 0.35f;
  static constexpr float kPopScale = 1.35f;

  Ref<GameObject> Popup;   // its root; a Text on it or its children fades
  Ref<Transform> Counter;  // the knock-out counter's pill

  void Update() override;

 private:
  int seen_ = 0;
  float age_ = -1;  // negative while nothing is showing
  Vector2 from_;
};
