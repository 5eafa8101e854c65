#pragma once
// Tells the player, once, what happened to their progress: that a damaged save was reset
// (and where the old file was kept), and that progress cannot be saved. A card near the top
// of the screen, over the game, for a few seconds; it takes no touches, so play goes on
// under it. When both are due, the reset comes first.
#include <string>

#include "core/LocalizedText.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ProcessReset.h"

class CanvasGroup;

class ProgressNotice : public Behaviour {
 public:
  static constexpr const char* kObjectName = "ProgressNotice";
  // The headlines' keys in the text tables.
  static constexpr const char* kFailureHeadline = "notice.saveFailed.headline";
  static constexpr const char* kResetHeadline = "notice.saveReset.headline";
  static constexpr float kFailureSeconds = 6;
  // Long enough to read where the old file is.
  static constexpr float kResetSeconds = 10;
  // Over the game's canvases, under the advert overlay and the screen fader.
  static constexpr int kSortingOrder = 31000;

  // Starts watching the progress (once per run; later calls do nothing).
  static void Install();
  // What the reset card says under its headline, for a damaged save now at `keptAs`.
  static Words ResetText(const std::string& keptAs);

  void Update() override;

 private:
  void Show(const Words& headline, const Words& body, float seconds, float height);

  static inline Ref<ProgressNotice> watcher_;
  static inline bool failureShown_ = false;
  // The kept copy the player has been told about: each reset is told once.
  static inline std::string resetShownFor_;
  static inline const ProcessReset forget_{[] {
    watcher_.reset();
    failureShown_ = false;
    resetShownFor_.clear();
  }};
  Ref<GameObject> card_;
  Ref<CanvasGroup> fade_;
  float shownFor_ = 0;
  float seconds_ = 0;
};
