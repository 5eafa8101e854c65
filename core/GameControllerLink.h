#pragma once
// What the session forwards to the level controller of a kit gameplay scene. The kit's
// TMK_GameController implements it; the session only knows this much of it.
#include "platform/engine/Behaviour.h"

class TMK_GameControllerBase : public Behaviour {
 public:
  virtual void CheckLevelStatus(int ReasonIndex) = 0;
  virtual void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) = 0;
};
