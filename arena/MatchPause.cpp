/*
 * Pause and Resume keep paused_, the time scale, the music and the panels in step. Update calls
 * them for the pause and back keys, and a focus listener, held while this is enabled, pauses when
 * the window loses focus. Pausing needs a running match, but resuming needs only paused_, so a
 * pause can still be undone if the match stops counting as running.
 */
#include "arena/MatchPause.h"

#include "arena/RB_AIManager.h"
#include "core/SoundControllerLink.h"
#include "platform/device/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/Window.h"

void MatchPause::OnEnable() {
  Ref<MatchPause> self(this);
  focusListener_ = Window::OnFocusChanged.Add([self](bool focused) {
    // The top must not drive on unattended while the player is away.
    if (self && !focused && MatchRunning()) self->Pause();
  });
}

void MatchPause::OnDisable() {
  // Zero means no listener is held, so nothing is removed twice.
  if (focusListener_ != 0) Window::OnFocusChanged.Remove(focusListener_);
  focusListener_ = 0;
  // Leaving the scene while paused must not leave the game's time stopped, nor its music.
  if (paused_) {
    Time::SetTimeScale(1);
    TMK_SFXControllerBase::HoldMusic(false);
  }
  paused_ = false;
}

bool MatchPause::MatchRunning() {
  RB_AIManager* manager = RB_AIManager::Instance();
  // Once the next scene has begun loading the match no longer counts as running, so it cannot be
  // paused on its way out.
  return manager && manager->GPCanvas && manager->GPCanvas->activeSelf() && manager->CurrentState == GameState::None &&
         !manager->StartLoadNextScene;
}

void MatchPause::Update() {
  if (Button) Button->SetActive(MatchRunning() && !paused_);
  if (Input::Pressed(GameKey::Pause)) {
    paused_ ? Resume() : Pause();
    // Leaves the back keys unread for this update, so both pressed together cannot pause and
    // resume at once.
    return;
  }
  if (!Input::BackPressed()) return;
  // Tested before paused_, so that one press closes the settings and leaves the match paused
  // underneath.
  if (Settings && Settings->activeSelf()) {
    Settings->SetActive(false);
  } else if (paused_) {
    Resume();
  } else if (MatchRunning()) {
    Pause();
  }
}

void MatchPause::Pause() {
  // Stops a repeated call, or one outside a match, before it can halt the time or play the button
  // sound.
  if (paused_ || !MatchRunning()) return;
  paused_ = true;
  Time::SetTimeScale(0);
  // The music waits with the match, as it does in a paused level.
  TMK_SFXControllerBase::HoldMusic(true);
  if (Panel) Panel->SetActive(true);
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->ButtonPressedSFX();
}

void MatchPause::Resume() {
  if (!paused_) return;
  paused_ = false;
  Time::SetTimeScale(1);
  TMK_SFXControllerBase::HoldMusic(false);
  if (Settings) Settings->SetActive(false);
  if (Panel) Panel->SetActive(false);
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->ButtonPressedSFX();
}

void MatchPause::OpenSettings() {
  if (Settings) Settings->SetActive(true);
}

void MatchPause::BackToMenu() {
  // The time scale and music are left as they are here; OnDisable restores them when the paused
  // scene goes away.
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->LoadCurrentLevel();
}
