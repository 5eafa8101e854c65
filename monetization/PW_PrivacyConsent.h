#pragma once
// The facade's consent component. The consent panel stores the player's answer in the
// preference "ConsentGiven" (1 = given). Showing and hiding act on the panel object when a
// scene has set one, and do nothing otherwise.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class ConsentDialogue;

class PW_PrivacyConsent : public Behaviour {
 public:
  static constexpr const char* kConsentKey = "ConsentGiven";

  Ref<::ConsentDialogue> _consent;
  Ref<GameObject> ConsentDialogue;

  void InitializeConsent() {}
  void ShowConsent();
  void HideConsent();
  // The back key while the panel shows closes it; true when it did.
  bool CloseIfShown();
  bool GetConsentGivenValue() const;
};
