#pragma once
// The desktop host's rewarded advert as the player sees it: a full-screen panel over the
// game with a short animated advert, a countdown and a progress bar. It takes every touch
// while it shows and closes itself when the host grants the reward.
#include <vector>

#include "platform/engine/Behaviour.h"

class Image;
class Text;
class Transform;

class DesktopAdvertOverlay : public Behaviour {
 public:
  static constexpr const char* kObjectName = "AdvertOverlay";
  // Above every canvas except the screen fader.
  static constexpr int kSortingOrder = 32000;

  // Makes the desktop host show its adverts through this overlay (once per run).
  static void Install();

  void Update() override;

 private:
  friend class OverlayPresenter;
  static DesktopAdvertOverlay* Build(float seconds);
  void Restart(float seconds);

  float seconds_ = 3;
  float elapsed_ = 0;
  int running_ = 0;
  Ref<Text> countdown_;
  Ref<Image> progress_;
  Ref<Transform> emblem_;
  std::vector<Ref<Transform>> coins_;
};
