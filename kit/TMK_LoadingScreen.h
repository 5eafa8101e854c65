#pragma once
// Loads GameManager::NextSceneToLoad in the background behind a fill bar, holds the new
// scene back until the bar is full, switches to the gameplay music when the target is the
// gameplay scene, and fades into the loaded scene.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneManager.h"

class Image;

class TMK_LoadingScreen : public Behaviour {
 public:
  float DelayTime = 0.5f;
  Ref<Image> LoadingBar;
  float FadeDuration = 0.5f;
  std::shared_ptr<AsyncOperation> Async;
  bool LevelLoadComplete = false;

  // The bar rule for one frame: below 0.8 the bar eases toward the load progress by the
  // frame time; from 0.8 it closes min(1, 5 x frame time) of the gap to full.
  static float NextFill(float fill, float loadProgress, float frameTime);

  void Start() override;
  void Update() override;

 private:
  Coroutine LoadRoutine();
  Coroutine ActivationRoutine();
};
