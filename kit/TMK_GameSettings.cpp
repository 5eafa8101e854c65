/*
 * Fills the panel's controls from the progress record and the comfort preferences, and passes
 * changes on as they happen. Slider moves reach the sound controller at once but enter the record
 * on saving; discarding refills the controls from that record. Controls that are not assigned are
 * skipped.
 */
#include "kit/TMK_GameSettings.h"

#include "core/ComfortSettings.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "kit/TMK_SFXController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {
// The panel may be shown before any screen has started the session.
SaveData& Record() {
  // Has to come before the dereference below, which counts on the save instance being there.
  GameManager::Instance().InitializeGame();
  return *SaveData::Instance;
}
}  // namespace

void TMK_GameSettings::OnEnable() { LoadStoredValues(); }

void TMK_GameSettings::LoadStoredValues() {
  SaveData& record = Record();
  if (MusicSlider) MusicSlider->SetValue(record.MusicVolume);
  if (SFXSlider) SFXSlider->SetValue(record.SFXVolume);
  // Set without notifying, so that showing the panel does not count as a flip and write the
  // preferences again.
  if (CameraShakeToggle) CameraShakeToggle->SetIsOnWithoutNotify(ComfortSettings::CameraShake());
  if (SteeringRingToggle) SteeringRingToggle->SetIsOnWithoutNotify(ComfortSettings::SteeringRing());
  if (FrameCounterToggle) FrameCounterToggle->SetIsOnWithoutNotify(ComfortSettings::FrameCounter());
}

void TMK_GameSettings::SetMusicVolume() {
  if (GameManager::Instance().IsSFXControllerAvailable() && MusicSlider) {
    TMK_SFXController::Instance()->SetMusicVolume(MusicSlider->value());
  }
}

void TMK_GameSettings::SetSFXVolume() {
  if (GameManager::Instance().IsSFXControllerAvailable() && SFXSlider) {
    TMK_SFXController::Instance()->SetSFXVolume(SFXSlider->value());
  }
}

void TMK_GameSettings::SetCameraShake() {
  if (CameraShakeToggle) ComfortSettings::SetCameraShake(CameraShakeToggle->isOn());
}

void TMK_GameSettings::SetSteeringRing() {
  if (SteeringRingToggle) ComfortSettings::SetSteeringRing(SteeringRingToggle->isOn());
}

void TMK_GameSettings::SetFrameCounter() {
  if (FrameCounterToggle) ComfortSettings::SetFrameCounter(FrameCounterToggle->isOn());
}

void TMK_GameSettings::SaveSettings() {
  SaveData& record = Record();
  // A missing slider leaves the volume already in the record.
  if (MusicSlider) record.MusicVolume = MusicSlider->value();
  if (SFXSlider) record.SFXVolume = SFXSlider->value();
  TMK_SaveLoad::SaveProgress();
  gameObject()->SetActive(false);
}

void TMK_GameSettings::DiscardSettings() {
  // The slider handlers above do not write to the record, so the values from before the moves can
  // be read back here.
  LoadStoredValues();
  if (GameManager::Instance().IsSFXControllerAvailable()) TMK_SFXController::Instance()->LoadDefaultVolumes();
  gameObject()->SetActive(false);
}
