#pragma once
// What the session forwards to the level controller of a kit gameplay scene. The kit's
// TMK_GameController implements it; the session only knows this much of it.
#include "platform/engine/Behaviour.h"

class TMK_GameControllerBase : public Behaviour {
 public:
  virtual void CheckLevelStatus(int ReasonIndex) = 0;
  virtual void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) = 0;
};

// The sound controller's single instance, as the session sees it: set by the kit's
// TMK_SFXController when it registers itself, empty once it is destroyed.
class TMK_SFXControllerBase : public Behaviour {
 public:
  static inline Ref<TMK_SFXControllerBase> Instance;
};
