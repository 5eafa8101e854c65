#pragma once
// Tells the host that its scene has loaded: sends "Load" + sceneName when its object is made.
#include <string>

#include "platform/engine/Behaviour.h"

class LoadScene : public Behaviour {
 public:
  std::string sceneName;

  void Awake() override;
};
