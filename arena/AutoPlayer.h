#pragma once
// Plays the arena by itself (--autoplay): presses start on the menu, steers the player's
// top with the computer tops' goal-seeking through the steering input (as a swipe on the
// touch panel would), and after the
// result panel goes back to the menu. Prints one line per match to standard output and
// quits after the wanted number of matches. It asks for double coins only when told to
// (--autoplay-double): then it presses the result's double-coins button where it shows, waits
// for the host's answer and prints one more line with the doubled reward.
// A novice only seeks goals as the computer tops do; a competent player also keeps clear of
// the pockets and comes at a rival from the table's middle, so its shots push it outwards.
// An idle player never steers: it shows how long a top lasts on the table's set-up alone.
#include <optional>

#include "arena/SwipeFinger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class ExplosionManager;
class RB_AIManager;
class RB_Collision;

class AutoPlayer : public Behaviour {
 public:
  static constexpr float kMenuPause = 2.0f;    // lets the menu settle before pressing start
  static constexpr float kResultPause = 1.5f;  // the result panel stays readable a moment
  static constexpr float kRetryPause = 0.5f;   // before pressing start again after a lost press
  static constexpr float kAnswerWait = 30;     // seconds a double-coins request may take

  enum class Skill { Novice, Competent, Idle };
  static constexpr float kLookAhead = 4.5f;     // how far ahead a competent player checks for pockets
  static constexpr float kPocketClearance = 3;  // and how far it keeps from them
  static constexpr float kLineUp = 2.5f;        // aims this far behind a rival, seen from the middle
  static constexpr float kBombClearance = 6;    // and how far from an armed bomb
  static constexpr float kSwerve = 3;           // how hard it turns away from a pocket ahead

  // Made once per run; it survives the scene reloads between matches.
  static AutoPlayer* Create(std::optional<int> matches, Skill skill = Skill::Novice);

  std::optional<int> matchesWanted;
  Skill skill = Skill::Novice;
  bool doubleCoins = false;
  int matchesPlayed = 0;

  void Update() override;

 private:
  enum class Phase { Menu, Playing, Result, Doubling };
  // After a result (and its doubling): quits after the last match, else goes on to the back button.
  void FinishMatch();
  void Steer(RB_AIManager& manager, RB_Collision& player);
  // Where a competent player heads: the spot behind the nearest rival, bent away from pockets.
  Vector3 CompetentGoal(const RB_AIManager& manager, const Transform& player);
  void Swipe(const Transform& player, Vector3 heading);
  RB_Collision* PlayerTop(const RB_AIManager& manager) const;

  Ref<RB_AIManager> manager_;
  Phase phase_ = Phase::Menu;
  float waited_ = 0;
  float sinceSwitch_ = 0;
  Ref<Transform> target_;
  bool randomTarget_ = false;
  float closestDist_ = 0;
  double startedAt_ = -1;
  Ref<ExplosionManager> bomb_;  // when the player's top was first released
};
