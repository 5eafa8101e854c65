#pragma once
// Tells the player, once per run, that progress cannot be saved: a card near the top of the
// screen, over the game, for a few seconds. It takes no touches, so play goes on under it.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ProcessReset.h"

class CanvasGroup;

class SaveFailureNotice : public Behaviour {
 public:
  static constexpr const char* kObjectName = "SaveFailureNotice";
  static constexpr const char* kHeadline = "Progress can't be saved";
  static constexpr float kSeconds = 6;
  // Over the game's canvases, under the advert overlay and the screen fader.
  static constexpr int kSortingOrder = 31000;

  // Starts watching the saves (once per run; later calls do nothing).
  static void Install();

  void Update() override;

 private:
  void Show(const std::string& reason);

  static inline Ref<SaveFailureNotice> watcher_;
  static inline bool shownThisRun_ = false;
  static inline const ProcessReset forget_{[] {
    watcher_.reset();
    shownThisRun_ = false;
  }};
  Ref<GameObject> card_;
  Ref<CanvasGroup> fade_;
  float shownFor_ = 0;
};
