#pragma once
// A text that shows the advert configuration as it stands (the switches, each scene's advert
// entry, the rewarded sequences), so a server fetch can be watched arriving.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Text.h"

class AdConfigView : public Behaviour {
 public:
  Ref<Text> text;
  void Update() override;
  static std::string Describe();
};
