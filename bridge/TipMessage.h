#pragma once
// A one-line notice over everything, built on first use, that hides itself after a delay.
// A notice asked for while one is showing is dropped.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class Text;

class TipMessage : public Behaviour {
 public:
  static TipMessage* Intance();

  void Awake() override { Init(); }
  // Builds the notice's canvas and its hidden text object (once).
  void Init();
  void Tip(const std::string& tipMessage, float hideCD);

  const std::string& text() const;
  bool IsShowing() const { return tip && tip->activeSelf(); }
  GameObject* canvasObject() const { return canvas.get(); }
  GameObject* tipObject() const { return tip.get(); }

 private:
  Coroutine Hide(float hideCD);

  static inline Ref<TipMessage> intance;
  Ref<GameObject> canvas;
  Ref<GameObject> tip;
  Ref<Text> tipText_;
  CoroutineHandle co;
};
