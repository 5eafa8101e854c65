/*
 * Set-up stores the consent and the identifiers, with the settings' test identifiers replacing the
 * caller's in test mode; requesting an interstitial while unconfigured repeats it from the stored
 * values.
 */
#include "monetization/PW_AdColony.h"

#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"

void PW_AdColony::InitializeNetwork(AdColonyIDs IDs, bool consent) {
  consentGiven = consent;
  if (PWSettings::IsTestModeEnabled()) IDs = PWSettings::Instance()->TestIdentifiers.AdColony;
  AdIDs = IDs;
  Pursewise::ShowMessage("Setting up AdColony !");
}

bool PW_AdColony::ShowInterstitialAd() {
  RequestInterstitialAd();
  return true;
}

void PW_AdColony::RequestInterstitialAd() {
  if (!isConfigured) InitializeNetwork(AdIDs, consentGiven);
}
