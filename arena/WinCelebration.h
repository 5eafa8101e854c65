#pragma once
// A won match celebrates: a burst of confetti over the result card, the match coins
// counting up to what was paid, and the win sound. A lost match has none of it. With reduced
// motion the confetti falls away sooner.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class AudioClip;
class AudioSource;
class RectTransform;
class Text;

class WinCelebration : public Behaviour {
 public:
  static constexpr float kCountSeconds = 1.2f;
  static constexpr float kConfettiSeconds = 2.8f;
  static constexpr float kGravity = 2600;  // canvas units per second squared

  Ref<GameObject> Win;                       // the result card's win part: shown means won
  Ref<Text> Coins;                           // the coins of the match, counted up
  std::vector<Ref<RectTransform>> Confetti;  // pieces, hidden until the burst
  std::shared_ptr<AudioClip> Sound;
  Ref<AudioSource> Audio;

  void LateUpdate() override;

 private:
  void Burst();
  struct Piece {
    Vector2 velocity;
    Vector2 at;
  };
  std::vector<Piece> pieces_;
  float age_ = -1;  // negative until the win shows
};
