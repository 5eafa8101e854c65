#pragma once
// A fixed sequence of instruction overlays. While one shows, the tutorial panel is up, the
// game runs at the tutorial's time scale, and the instruction's target control is lifted
// under the panel where it stays in place on screen. The instruction's button dismisses it;
// the next follows after a delay. Dismissing the last one completes one objective.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class GameTutorial : public Behaviour {
 public:
  struct Tutorial {
    int QueueID = 0;  // from 1; shown when count equals it
    Ref<GameObject> Instruction;
    Ref<Transform> TargetObject;
    Ref<Transform> ParentCache;
  };

  float InstructionDelay = 0.5f;
  float TimeScale = 0.00001f;
  std::vector<Tutorial> Instructions;
  Ref<GameObject> TutorialPanel;
  int count = 0;
  float Delay = 0;

  void Start() override;

  void InitializeTutorial();
  void QueueInstruction();
  Coroutine ShowNextInstruction();
  void ResetParents();
  void SpecifyIndex();

  // Every instruction has been shown and dismissed.
  bool IsDone() const { return done_; }
  // An instruction shows: game time runs at TimeScale unless something holds it slower.
  bool IsShowingStep() const { return showing_; }

 private:
  // How a target sat in its own parent, so it goes back exactly where it was.
  struct Placement {
    Vector3 localPosition;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
  };
  void LiftUnderPanel(Tutorial& entry, std::size_t index);

  std::vector<Placement> placements_;
  bool done_ = false;
  bool showing_ = false;
};
