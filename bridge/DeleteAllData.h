#pragma once
// When isDeleteData is set, wipes every stored preference on its first frame.
#include "platform/engine/Behaviour.h"

class DeleteAllData : public Behaviour {
 public:
  bool isDeleteData = false;

  void Start() override;
};
