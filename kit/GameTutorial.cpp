/*
 * Steps through the instruction overlays one at a time, driven by count and by button presses.
 * Start hides everything, records how each target sits in its parent, and queues the first step.
 * Each QueueInstruction call puts the lifted targets back, then either starts the delayed
 * coroutine for the next step or reports the objective once. The coroutine shows the entry whose
 * QueueID equals count and lifts its target under the panel. The showing_ flag is what LevelPace
 * reads to slow the game.
 */
#include "kit/GameTutorial.h"

#include "core/GameManager.h"
#include "kit/LevelPace.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void GameTutorial::Start() {
  InitializeTutorial();
  QueueInstruction();
}

void GameTutorial::InitializeTutorial() {
  if (TutorialPanel) TutorialPanel->SetActive(false);
  Delay = InstructionDelay;
  placements_.clear();
  for (Tutorial& entry : Instructions) {
    if (entry.Instruction) {
      // The panel holding the instructions is already hidden, so hidden buttons count.
      if (Button* button = entry.Instruction->GetComponentInChildren<Button>(true)) {
        // The listener holds a Ref and tests it on each press, rather than capturing a bare this
        // pointer.
        Ref<GameTutorial> self = this;
        button->onClick.AddListener([self] {
          if (self) self->QueueInstruction();
        });
      }
      entry.Instruction->SetActive(false);
    }
    Placement placement{};
    if (entry.TargetObject) {
      entry.ParentCache = entry.TargetObject->parent();
      placement.localPosition = entry.TargetObject->localPosition();
      if (auto* rect = entry.TargetObject->gameObject()->GetComponent<RectTransform>()) {
        placement = {placement.localPosition, rect->anchorMin, rect->anchorMax, rect->pivot, rect->sizeDelta};
      }
    }
    // Pushed even for an entry without a target, so placements_[i] belongs to Instructions[i].
    placements_.push_back(placement);
  }
}

void GameTutorial::QueueInstruction() {
  // A finished tutorial has reported its objective; a stray press adds nothing.
  if (done_) return;
  // Only the tutorial's own slow motion is undone: a brief or a pause screen open now goes
  // on holding the level.
  showing_ = false;
  // showing_ has to be cleared first, because Follow asks each tutorial whether it shows a step.
  LevelPace::Follow();
  ResetParents();
  if (TutorialPanel) TutorialPanel->SetActive(false);
  // With three instructions, Start raises count to 1 and two dismissals raise it to 2 and 3. The
  // third dismissal finds count equal to the size and finishes.
  if (count != static_cast<int>(Instructions.size())) {
    ++count;
    StartCoroutine(ShowNextInstruction());
    return;
  }
  done_ = true;
  GameManager::Instance().ObjectiveComplete();
}

Coroutine GameTutorial::ShowNextInstruction() {
  co_await WaitForSeconds{Delay};
  if (TutorialPanel) TutorialPanel->SetActive(true);
  showing_ = true;
  LevelPace::Follow();
  for (std::size_t i = 0; i < Instructions.size(); ++i) {
    Tutorial& entry = Instructions[i];
    const bool current = entry.QueueID == count;
    if (entry.Instruction) entry.Instruction->SetActive(current);
    if (current) LiftUnderPanel(entry, i);
  }
}

void GameTutorial::LiftUnderPanel(Tutorial& entry, std::size_t index) {
  if (!entry.TargetObject || !TutorialPanel || index >= placements_.size()) return;
  // Where it is on the canvas now, so it can stay there under its new parent.
  const CanvasPlacement before = RectTransform::PlacementOf(entry.TargetObject.get());
  // Reparenting without keeping the world position moves the target, so its canvas placement is
  // read before this call.
  entry.TargetObject->SetParent(TutorialPanel->transform(), false);
  auto* rect = entry.TargetObject->gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  const CanvasPlacement panel = RectTransform::PlacementOf(TutorialPanel->transform());
  rect->SetAnchors({0, 0}, {0, 0});
  rect->sizeDelta = before.localSize;
  Vector2 corner = before.min - panel.min;
  // Anchored at the panel's lower-left corner, the position is that of the pivot in panel units.
  // An offset of 100 at panel scale 2 gives 50; a width of 60 with pivot 0.5 adds 30, so x is 80.
  rect->SetAnchoredPosition({corner.x / panel.scale.x + rect->pivot.x * before.localSize.x,
                             corner.y / panel.scale.y + rect->pivot.y * before.localSize.y});
}

void GameTutorial::ResetParents() {
  for (std::size_t i = 0; i < Instructions.size(); ++i) {
    Tutorial& entry = Instructions[i];
    // A target still under its own parent was not lifted, so its current placement is left alone.
    if (!entry.TargetObject || !entry.ParentCache || entry.TargetObject->parent() == entry.ParentCache.get()) continue;
    entry.TargetObject->SetParent(entry.ParentCache.get(), false);
    if (i >= placements_.size()) continue;
    const Placement& p = placements_[i];
    entry.TargetObject->SetLocalPosition(p.localPosition);
    if (auto* rect = entry.TargetObject->gameObject()->GetComponent<RectTransform>()) {
      rect->anchorMin = p.anchorMin;
      rect->anchorMax = p.anchorMax;
      rect->pivot = p.pivot;
      rect->sizeDelta = p.sizeDelta;
    }
  }
}

void GameTutorial::SpecifyIndex() {
  // Numbers the entries from 1 in list order, matching count, which is 1 for the first step.
  for (std::size_t i = 0; i < Instructions.size(); ++i) Instructions[i].QueueID = static_cast<int>(i) + 1;
}
