#pragma once
// What the session forwards to the level controller of a kit gameplay scene. The kit's
// TMK_GameController implements it; the session only knows this much of it.
#include "platform/engine/Behaviour.h"

class TMK_GameControllerBase : public Behaviour {
 public:
  virtual void CheckLevelStatus(int ReasonIndex) = 0;
  virtual void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) = 0;
};

// Where the kit's TMK_SFXController keeps its one live instance, so the session can ask
// whether there is one: set when it registers itself, empty once it is destroyed.
class TMK_SFXControllerBase : public Behaviour {
 public:
  static bool Exists() { return static_cast<bool>(instance_); }

 protected:
  static inline Ref<TMK_SFXControllerBase> instance_;
};
