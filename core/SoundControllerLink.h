#pragma once
// What the games ask of the one sound controller. The kit's TMK_SFXController implements it
// and registers its live instance here, so the session can tell whether one lives and the
// arena can play through it without knowing the kit.
#include "core/Enumerations.h"
#include "platform/engine/Behaviour.h"

class TMK_SFXControllerBase : public Behaviour {
 public:
  static bool Exists() { return static_cast<bool>(instance_); }
  // The one live controller; empty until the first one is created and once it is gone.
  static Ref<TMK_SFXControllerBase> Instance() { return instance_; }

  virtual void PlaySingleSFX(SoundType audioType) = 0;
  virtual void PauseMusicLoop() = 0;
  virtual void ResumMusicLoop() = 0;

  // The live controller's music held or let go on, for a paused level or match; nothing
  // when no controller lives.
  static void HoldMusic(bool held) {
    TMK_SFXControllerBase* controller = instance_.get();
    if (!controller) return;
    if (held) {
      controller->PauseMusicLoop();
    } else {
      controller->ResumMusicLoop();
    }
  }

 protected:
  static inline Ref<TMK_SFXControllerBase> instance_;
};
