#pragma once
// Survival: waves of computer tops that chase the player. A wave knocked out completes one
// objective and the next wave drops in; so does one when the countdown runs out.
#include <functional>
#include <vector>

#include "kit/Game/KitObjectives.h"

class SurvivalWaves : public KitObjective {
 public:
  static constexpr float kNextWaveDelay = 1.5f;

  std::vector<int> Waves;  // rivals per wave
  float SpawnRadius = 12;
  float TableTop = 0;
  // Builds one rival in the given look; the waves place, parent and release it.
  std::function<GameObject*(int look)> RivalPrefab;

  Transform* Aim() const override;
  void Update() override;

  int WavesStarted() const { return started_; }
  int RivalsLeft() const;

 private:
  void SpawnWave(int wave);

  std::vector<Ref<GameObject>> rivals_;
  int started_ = 0;
  float sinceCleared_ = 0;
};

// Makes a computer top drive after the controlled player instead of its own goals.
class KitRival : public Behaviour {
 public:
  void LateUpdate() override;

 private:
  bool released_ = false;
};
