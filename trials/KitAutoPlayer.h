#pragma once
// Plays the kit game by itself (--autoplay-levels, --autoplay-survival): presses PLAY or
// SURVIVAL on the main menu, picks the level and the player on the selection screens, closes
// the brief and the tutorial's instructions, steers towards the current objective by
// swiping through the steering input, and after each result presses next (after a win), retry
// (after a loss) or, in survival, goes back to the menu and starts again. Prints one line per
// result and quits after the wanted number of results.
#include <optional>
#include <vector>

#include "arena/SwipeFinger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class TMK_GameController;

class KitAutoPlayer : public Behaviour {
 public:
  static constexpr float kScreenPause = 1.0f;       // lets a screen settle before pressing
  static constexpr float kResultPause = 1.5f;       // the result stays readable a moment
  static constexpr float kTurnTolerance = 0.9985f;  // about 3 degrees

  // Made once per run; it survives every scene load.
  static KitAutoPlayer* Create(bool survival, std::optional<int> results);

  bool survival = false;
  std::optional<int> resultsWanted;
  int resultsSeen = 0;

  void Update() override;

  // Where the player's top should head now, on the table plane.
  static Vector3 SteeringGoal(TMK_GameController& controller, const Transform& player);

 private:
  void OnMenus(const std::string& scene);
  void OnGamePlay(TMK_GameController& controller);
  void Report(TMK_GameController& controller);
  void SteerTowards(const Transform& player, Vector3 goal);
  bool Press(const std::string& path);

  Ref<TMK_GameController> controller_;
  std::string scene_;
  bool hadController_ = false;
  float waited_ = 0;
  bool reported_ = false;
  double sceneStarted_ = 0;
};
