#pragma once
// A label that names the way the player holds the game: a drag, the keys or the stick, so
// a hint always tells the player what their own hands can do.
#include <array>
#include <string>

#include "platform/engine/Behaviour.h"

class Text;

class SteerWayText : public Behaviour {
 public:
  Ref<Text> Label;
  std::array<std::string, 3> Keys;  // the texts' keys for a drag, the keys, the stick

  void Update() override;
};
