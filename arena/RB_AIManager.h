#pragma once
// Runs one match: the countdown, the computer tops joining under shuffled names, the list
// of tops still on the table, the player's knock-outs, win or loss, the coins, the
// double-coins reward and the way back to the menu.
#include <functional>
#include <optional>
#include <random>
#include <stack>
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "monetization/Pursewise.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

class RB_Collision;
class Text;

class RB_AIManager : public Behaviour {
 public:
  // A computer top template: builds one top's root object.
  using TopTemplate = std::function<GameObject*()>;

  static RB_AIManager* Instance() { return instance_.get(); }

  GameState CurrentState = GameState::None;
  Ref<GameObject> Counter;
  Ref<Text> CountDown;
  Ref<Text> PocketsText;
  Ref<Text> BallsLeft;
  Ref<GameObject> Log;
  Ref<Text> LogText;
  Ref<GameObject> MMCanvas;
  Ref<GameObject> GPCanvas;
  Ref<GameObject> GameComplete;
  Ref<Text> KillsFinal;
  Ref<Text> RewardCoins;
  Ref<GameObject> GameLooseObj;
  Ref<GameObject> GameWinObj;
  Ref<Text> GameLooseText;
  int AICount = 0;
  std::vector<TopTemplate> AIPrefabs;
  std::vector<Ref<Transform>> AISpawns;
  std::vector<Ref<RB_Collision>> RB_AIs;
  bool StartLoadNextScene = false;
  std::vector<std::string> DummyNames;
  std::vector<std::string> ShuffledNames;
  Ref<GameObject> DoubleCoins;
  int Pockets = 0;
  int Reward = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Bound to the scene's buttons.
  void StartMatch();
  void SHowRewardedVideo();
  void LoadCurrentLevel();
  // The result card's play-again button: back through the same reload, and the next
  // match starts at once with the same top and table.
  void PlayAgain();
  // True once after a reload that PlayAgain asked for.
  static bool TakePlayAgain();

  void AddToAI(RB_Collision* ai);
  void RemoveFromAI(RB_Collision* ai, bool isPlayer);
  void AddToPocket();
  void GameLose(const std::string& killer);
  void GameWin();
  void RewardedVideoCompleted();
  void ButtonPressedSFX();
  void TablePurchasedSFX();

  // The pockets on the table's level (not the catch-all far below), for tops that keep clear
  // of them: their world points, read once a frame (every top checks all of them each frame)
  // and again after the closing rim moves them.
  struct PocketMap {
    std::vector<Vector3> points;  // in the order the table was built
    Vector3 middle;               // their mean
    std::vector<float> rings;     // each one's distance from the middle along the table, ascending
    // False when no pocket can be within `reach` of `at` along the table: most tops, most
    // frames, are nowhere near one.
    bool AnyWithin(Vector3 at, float reach) const;
  };
  const PocketMap& TablePocketMap();
  void PocketsMoved() { pocketsFrame_ = -1; }
  // A goal search marks the tops it passes as taken; a clearing frees them all again. Only
  // the marked ones are visited, so a clearing costs what was marked, not every top.
  void MarkOccupied(RB_Collision& top);
  void ClearOccupied();
  // Three tops or fewer left: the bomb hurries so a last duel does not drag on.
  static constexpr std::size_t kEndgameTops = 3;
  bool InEndgame() const;

  // The values in random order, drawn from a fresh clock-seeded generator.
  template <class T>
  static std::stack<T> CreateShuffledDeck(const std::vector<T>& values) {
    std::vector<T> list(values);
    std::stack<T> deck;
    std::mt19937 generator = Random::NewShuffleGenerator();
    while (!list.empty()) {
      std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
      std::size_t index = pick(generator);
      deck.push(list[index]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return deck;
  }

 private:
  // The pockets themselves, found once.
  const std::vector<Ref<Transform>>& TablePockets();
  void GetRandomNames();
  Coroutine CountDownRoutine();
  Coroutine SpawnerRoutine();
  void ShowTopsLeft();
  void PayMatchCoins();

  Pursewise::HandlerId rewardSubscription_ = 0;
  bool coinsDoubled_ = false;
  // Set once the player asks for the double coins: the facade's completion event also
  // fires for other adverts (free coins), which must not pay them.
  bool doubleCoinsRequested_ = false;
  std::optional<std::vector<Ref<Transform>>> pockets_;
  PocketMap pocketMap_;
  std::vector<Vector3> pocketsNow_;  // spare: this frame's pocket points, to compare
  long pocketsFrame_ = -1;
  std::vector<Ref<RB_Collision>> occupied_;
  static inline Ref<RB_AIManager> instance_;
};
