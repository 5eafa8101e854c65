#pragma once
// What a game sharing the menu scene asks of the kit's main menu, which implements it: show
// the coin balance again once the game has spent coins.
#include "platform/engine/Behaviour.h"

class TMK_MainMenuBase : public Behaviour {
 public:
  virtual void SetCoins() = 0;
};
