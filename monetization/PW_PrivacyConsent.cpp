#include "monetization/PW_PrivacyConsent.h"

#include "platform/device/Preferences.h"

bool PW_PrivacyConsent::GetConsentGivenValue() const { return Preferences::GetInt(kConsentKey, 0) == 1; }
