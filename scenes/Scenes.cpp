#include "scenes/Scenes.h"

#include "platform/engine/SceneManager.h"
#include "scenes/BootScene.h"

void RegisterScenes() { SceneManager::Register("SplashScreen", BuildBootScene); }
