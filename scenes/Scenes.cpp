/*
 * Ties each scene name to the function that builds it; the builders are handed over here, not run.
 * Names of the game's scenes come from the Scenes enumeration through ToString, so they follow its
 * spelling, while the demo scene uses its own constant.
 */
#include "scenes/Scenes.h"

#include "core/Enumerations.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PWDemoScene.h"
#include "scenes/PlayerSelectionScene.h"
#include "scenes/SplashScene.h"

void RegisterScenes() {
  SceneManager::Register(ToString(Scenes::SplashScreen), BuildSplashScene);
  SceneManager::Register(ToString(Scenes::LoadingScreen), BuildLoadingScene);
  SceneManager::Register(ToString(Scenes::MainMenu), BuildMainMenuScene);
  SceneManager::Register(ToString(Scenes::LevelSelection), BuildLevelSelectionScene);
  SceneManager::Register(ToString(Scenes::PlayerSelection), BuildPlayerSelectionScene);
  SceneManager::Register(ToString(Scenes::GamePlay), BuildGamePlayScene);
  SceneManager::Register(kPWDemoScene, BuildPWDemoScene);
}
