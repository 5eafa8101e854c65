#pragma once
// The facade's consent component. The consent panel stores the player's answer in the
// preference "ConsentGiven" (1 = given); nothing is shown from here.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class ConsentDialogue;

class PW_PrivacyConsent : public Behaviour {
 public:
  static constexpr const char* kConsentKey = "ConsentGiven";

  Ref<::ConsentDialogue> _consent;
  Ref<GameObject> ConsentDialogue;

  void InitializeConsent() {}
  void ShowConsent() {}
  void HideConsent() {}
  bool GetConsentGivenValue() const;
};
