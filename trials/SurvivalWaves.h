#pragma once
// Survival: waves of computer tops that chase the player. A wave knocked out, or outlasted
// for its time, completes one objective and the next wave drops in (the rivals still there
// stay); so does one when the countdown runs out.
#include <functional>
#include <vector>

#include "platform/ui/Text.h"
#include "trials/KitObjectives.h"

class SurvivalWaves : public KitObjective {
 public:
  static constexpr float kNextWaveDelay = 1.5f;

  struct Wave {
    int rivals = 2;
    float seconds = 25;  // a wave outlasted this long counts as done
  };
  std::vector<Wave> Waves;
  Ref<Text> WaveLabel;  // "WAVE 2/4" in the HUD
  float SpawnRadius = 12;
  float TableTop = 0;
  // Builds one rival in the given look; the waves place, parent and release it.
  std::function<GameObject*(int look)> RivalPrefab;

  Transform* Aim() const override;
  void Update() override;

  int WavesStarted() const { return started_; }
  int RivalsLeft() const;
  // Seconds of this round in play, from its first frame to its end.
  float SecondsSurvived() const { return survived_; }
  // The longest round on this device, in whole seconds (kept in the preferences); this round
  // counts once it is over.
  static int BestSeconds();
  // This round, over, beat the best before it.
  bool NewBest() const { return newBest_; }
  static constexpr const char* kBestPreference = "SurvivalBestSeconds";

 private:
  void SpawnWave(int wave);
  void KeepBest();

  std::vector<Ref<GameObject>> rivals_;
  int started_ = 0;
  float sinceCleared_ = 0;
  float waveAge_ = 0;
  float survived_ = 0;
  bool bestKept_ = false;
  bool newBest_ = false;
};

// Makes a computer top drive after the controlled player instead of its own goals. One that
// does not shoot has its paint-ball gun taken off: a crowd of rivals all shooting at the one
// player would throw it off the table before it could do anything.
class KitRival : public Behaviour {
 public:
  bool shoots = false;
  void Start() override;
  void LateUpdate() override;

 private:
  bool released_ = false;
};
