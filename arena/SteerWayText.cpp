/*
 * Each frame compares the key the label shows with the one for the last way of steering, and sets
 * the text only when they differ.
 */
#include "arena/SteerWayText.h"

#include "core/LocalizedText.h"
#include "platform/device/SteeringInput.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void SteerWayText::Update() {
  if (!Label) return;
  const std::string& wanted = Keys[static_cast<std::size_t>(SteeringInput::LastWay())];
  const LocalizedText* shown = Label->gameObject()->GetComponent<LocalizedText>();
  if (!shown || shown->words().key != wanted) LocalizedText::Show(Label.get(), Say(wanted));
}
