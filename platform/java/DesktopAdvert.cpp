#include "platform/java/DesktopAdvert.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/java/HostMessage.h"

namespace {
Ref<DesktopAdvert> g_player;
}

void DesktopAdvert::Play(const std::string& rewardKey) {
  if (!g_player) {
    GameObject* go = GameObject::Create("DesktopAdvert");
    DontDestroyOnLoad(go);
    g_player = go->AddComponent<DesktopAdvert>();
  }
  Log::Info("Desktop host: rewarded advert for " + rewardKey);
  g_player->StartCoroutine(g_player->Run(rewardKey));
}

Coroutine DesktopAdvert::Run(std::string rewardKey) {
  co_await WaitForSecondsRealtime{kSeconds};
  HostMessage::Post(kAnswerObject, kAnswerOperation, rewardKey);
}
