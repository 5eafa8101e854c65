#include "platform/java/DesktopAdvert.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/java/HostMessage.h"

namespace {
Ref<DesktopAdvert> g_player;
std::shared_ptr<DesktopAdvert::Presenter> g_presenter;
}  // namespace

void DesktopAdvert::SetPresenter(std::shared_ptr<Presenter> presenter) { g_presenter = std::move(presenter); }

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
  std::shared_ptr<Presenter> presenter = g_presenter;
  if (presenter) presenter->Show(rewardKey, kSeconds);
  co_await WaitForSecondsRealtime{kSeconds};
  if (presenter) presenter->Close(rewardKey);
  HostMessage::Post(kAnswerObject, kAnswerOperation, rewardKey);
}
