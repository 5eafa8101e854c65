/*
 * Shows or hides the consent panel object when one is set, and reads the stored answer, where an
 * absent preference counts as consent not given.
 */
#include "monetization/PW_PrivacyConsent.h"

#include "platform/device/Preferences.h"

void PW_PrivacyConsent::ShowConsent() {
  if (ConsentDialogue) ConsentDialogue->SetActive(true);
}

void PW_PrivacyConsent::HideConsent() {
  if (ConsentDialogue) ConsentDialogue->SetActive(false);
}

bool PW_PrivacyConsent::CloseIfShown() {
  if (!ConsentDialogue || !ConsentDialogue->activeSelf()) return false;
  HideConsent();
  return true;
}

bool PW_PrivacyConsent::GetConsentGivenValue() const { return Preferences::GetInt(kConsentKey, 0) == 1; }
