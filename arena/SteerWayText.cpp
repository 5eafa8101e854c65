#include "arena/SteerWayText.h"

#include "platform/device/SteeringInput.h"
#include "platform/ui/Text.h"

void SteerWayText::Update() {
  const std::string& wanted = Texts[static_cast<std::size_t>(SteeringInput::LastWay())];
  if (Label && Label->text != wanted) Label->text = wanted;
}
