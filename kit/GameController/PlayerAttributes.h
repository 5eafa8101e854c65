#pragma once
// One controllable player of a kit game: its object and its group of on-screen controls.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace PellamInteractive::Tamsel::GameController {

struct PlayerAttributes {
  Ref<GameObject> PlayerObject;
  Ref<CanvasGroup> PlayerControls;

  std::string GetPlayerName() const { return PlayerObject ? PlayerObject->name() : "No Player Assigned !"; }
  // Shows or hides the controls and whether they react and take touches.
  void ShowControls(bool shown) const {
    if (!PlayerControls) return;
    PlayerControls->alpha = shown ? 1.0f : 0.0f;
    PlayerControls->interactable = shown;
    PlayerControls->blocksRaycasts = shown;
  }
};

}  // namespace PellamInteractive::Tamsel::GameController
