/*
 * Tip() builds the canvas and text if they are not there yet, fills in the text object and shows
 * it, then starts Hide(), a coroutine that deactivates the same object after the delay. Whether a
 * notice is up is read from that object's active state, so there is no separate flag to keep in
 * step.
 */
#include "bridge/TipMessage.h"

#include "platform/device/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

TipMessage* TipMessage::Intance() {
  if (!intance) {
    GameObject* go = GameObject::Create("TipMessage");
    DontDestroyOnLoad(go);
    intance = go->AddComponent<TipMessage>();
  }
  return intance.get();
}

void TipMessage::Init() {
  // Awake and each Tip() both come through here, so the canvas reference doubles as the mark that
  // the building is done.
  if (canvas) return;
  GameObject* canvasGo = GameObject::Create("TipCanvas");
  DontDestroyOnLoad(canvasGo);
  canvasGo->transform()->SetPosition(Vector3(0, 0, 0));
  // Over every other canvas of the game.
  canvasGo->AddComponent<Canvas>()->sortingOrder = 1000;
  const Vector2 screen = Input::ScreenSize();
  CanvasScaler* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = screen;
  canvas = canvasGo;

  GameObject* tipGo = GameObject::Create("tip");
  tipGo->transform()->SetParent(canvasGo->transform(), false);
  // The division is between integers: a screen 1081 high gives a local height of 270.
  tipGo->transform()->SetLocalPosition(Vector3(0, static_cast<float>(static_cast<int>(screen.y) / 4), 0));
  tipText_ = tipGo->AddComponent<Text>();
  tipText_->font = "Arial";
  tipText_->fontSize = 100;
  tipText_->alignment = TextAnchor::MiddleCenter;
  tipText_->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  tipText_->verticalOverflow = Text::VerticalWrapMode::Overflow;
  tipGo->SetActive(false);
  tip = tipGo;
}

const std::string& TipMessage::text() const { return tipText_->text; }

void TipMessage::Tip(const std::string& tipMessage, float hideCD) {
  Init();
  if (tip->activeSelf()) return;
  tipText_->text = tipMessage;
  tip->SetActive(true);
  // A Hide() still waiting from a notice that was switched off early would otherwise cut the new
  // one short.
  if (co) {
    StopCoroutine(co);
    co = {};
  }
  co = StartCoroutine(Hide(hideCD));
}

Coroutine TipMessage::Hide(float hideCD) {
  co_await WaitForSeconds{hideCD};
  // The text object may have been destroyed during the wait.
  if (tip) tip->SetActive(false);
}
