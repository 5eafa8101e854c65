#pragma once
// The ghost of a Top trials level's best win. While a level is played it records the path
// the player's top drives and when each objective is done; a win faster than the best so far
// becomes the new best (with the replay of the run). When a best exists, a see-through top
// drives its path alongside (no body: nothing touches it) and at each objective the HUD shows
// how far ahead (-) or behind (+) the player is. The ghost can be switched off in the
// settings; survival rounds have none.
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "trials/GhostRun.h"

class TMK_GameController;
class Text;

class KitGhost : public Behaviour {
 public:
  static constexpr const char* kShownKey = "GhostShown";  // preference: 1 shown (default), 0 off
  static constexpr float kSplitSeconds = 3;

  Ref<TMK_GameController> Controller;
  Ref<GameObject> Ghost;  // the see-through top
  Ref<Text> Split;        // the time against the best, at each objective

  static bool Shown();
  static void SetShown(bool shown);

  void Update() override;

  float Elapsed() const { return elapsed_; }
  const std::optional<GhostRun>& Best() const { return best_; }

 private:
  void Begin(TMK_GameController& controller);
  void Record(TMK_GameController& controller, GameObject* top);
  void ShowSplit(float behind);
  void PlaceGhost(TMK_GameController& controller, GameObject* top);

  bool begun_ = false;
  int level_ = 0;
  float elapsed_ = 0;
  float nextSample_ = 0;
  int objectivesSeen_ = 0;
  bool kept_ = false;
  float splitLeft_ = 0;
  std::optional<GhostRun> best_;
  GhostRun run_;
};
