/*
 * Awake hands sceneName to the bridge, so it must be set before then.
 */
#include "bridge/LoadScene.h"

#include "bridge/SendMsgAndroidUtil.h"

void LoadScene::Awake() { SendMsgAndroidUtil::Instance()->LoadScene(sceneName); }
