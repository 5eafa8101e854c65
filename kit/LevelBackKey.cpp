/*
 * Turns the back and pause keys into pause, resume and close calls on the level controller, at
 * most one for each update.
 */
#include "kit/LevelBackKey.h"

#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"

namespace {
bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
}  // namespace

void LevelBackKey::Update() {
  const bool pauseKey = Input::Pressed(GameKey::Pause);
  // CloseIfOpen is tested last, so the store is closed only on a real key press; when it returns
  // true, that press is used up.
  if ((!Input::BackPressed() && !pauseKey) || !controller || TMK_StoreManager::CloseIfOpen()) return;
  TMK_GameController& c = *controller;
  if (c.IsDecided() || c.StartLoadNextScene || Shown(c.Interface.LevelBrief)) return;
  const bool paused = Shown(c.Interface.PauseScreen);
  // The pause key is handled first, so it wins when both keys arrive in the same update.
  if (pauseKey) {
    paused ? c.ResumeGame() : c.PauseGame();
  } else if (Shown(c.Interface.SettingsScreen)) {
    c.CloseSettings();
  } else if (paused) {
    c.ResumeGame();
  } else {
    c.PauseGame();
  }
}
