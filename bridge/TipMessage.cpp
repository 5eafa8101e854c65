#include "bridge/TipMessage.h"

TipMessage* TipMessage::Intance() {
  if (!intance) {
    GameObject* go = GameObject::Create("TipMessage");
    DontDestroyOnLoad(go);
    intance = go->AddComponent<TipMessage>();
  }
  return intance.get();
}

void TipMessage::Init() {
  if (canvas) return;
  GameObject* canvasGo = GameObject::Create("TipCanvas");
  DontDestroyOnLoad(canvasGo);
  canvasGo->transform()->SetPosition(Vector3(0, 0, 0));
  canvas = canvasGo;

  GameObject* tipGo = GameObject::Create("tip");
  tipGo->transform()->SetParent(canvasGo->transform(), false);
  tipGo->SetActive(false);
  tip = tipGo;
}

void TipMessage::Tip(const std::string& tipMessage, float hideCD) {
  Init();
  if (tip->activeSelf()) return;
  tipText = tipMessage;
  tip->SetActive(true);
  if (co) {
    StopCoroutine(co);
    co = {};
  }
  co = StartCoroutine(Hide(hideCD));
}

Coroutine TipMessage::Hide(float hideCD) {
  co_await WaitForSeconds{hideCD};
  if (tip) tip->SetActive(false);
}
