#pragma once
// The one full-screen fader used for scene changes. Steps queue behind each other:
//   ScreenFader::FadeIn(0.5f).LoadScene("MainMenu").FadeOut(0.5f);
// FadeIn covers the screen in black over the time, LoadScene loads a scene by name (the
// next step waits until the new scene is in), FadeOut uncovers it. Fades run on unscaled
// time, so they go on while the game is paused. The fader survives the loads it starts.
// It takes every touch while it covers the screen or has a cover or load step left; while
// it only uncovers a scene, touches reach that scene.
// When a chain that loaded a scene lets touches through, it logs how long the screen was
// out of play, in game time (the player's, in a windowed run) and in wall time.
#include <chrono>
#include <deque>
#include <string>

#include "platform/engine/Behaviour.h"

class Image;

class ScreenFader : public Behaviour {
 public:
  // Drawn above every other canvas.
  static constexpr int kSortingOrder = 32767;

  class Chain {
   public:
    Chain& FadeIn(float seconds);
    Chain& LoadScene(const std::string& sceneName);
    Chain& FadeOut(float seconds);
  };
  static Chain FadeIn(float seconds);
  static Chain LoadScene(const std::string& sceneName);
  static Chain FadeOut(float seconds);

  // The fader, created (and kept across scene loads) on first use.
  static ScreenFader* Instance();

  // 0 = scene fully visible, 1 = fully covered.
  float alpha() const { return alpha_; }
  bool IsBusy() const { return !steps_.empty(); }
  bool TakesTouches() const;

  void Update() override;
  void OnDestroy() override;

 private:
  struct Step {
    enum Kind { Cover, Load, Uncover } kind;
    float seconds = 0;
    std::string scene;
  };
  void Enqueue(Step step);
  void SetAlpha(float alpha);

  void LogChangeDone();

  std::deque<Step> steps_;
  // The chain now running: when it began and the scene it loads.
  double changeBegan_ = 0;
  std::chrono::steady_clock::time_point changeBeganWall_;
  std::string changeScene_;
  bool stepStarted_ = false;
  float from_ = 0;
  float elapsed_ = 0;
  float alpha_ = 0;
  Ref<Image> panel_;
  static inline Ref<ScreenFader> instance_;
};
