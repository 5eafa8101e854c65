/*
 * Stores the consent answer, shows it on the panel's label and picks the privacy page to open. The
 * label text comes from the stored preference through AnswerKey, both on enabling and after an
 * answer, so it shows what was saved. The page is worked out from the brand, identifier and hosts
 * alone.
 */
#include "monetization/ConsentDialogue.h"

#include "core/LocalizedText.h"
#include "monetization/PW_PrivacyConsent.h"
#include "platform/device/Browser.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Preferences.h"
#include "platform/ui/Text.h"

void ConsentDialogue::OnEnable() {
  if (answerLabel) LocalizedText::Show(answerLabel.get(), Say(AnswerKey()));
}

void ConsentDialogue::ConsentOptions(int consent) {
  // Saved before the label is refreshed, because AnswerKey reads the stored value back.
  Preferences::SetInt(PW_PrivacyConsent::kConsentKey, consent);
  if (answerLabel) LocalizedText::Show(answerLabel.get(), Say(AnswerKey()));
  if (_Privacy) _Privacy->HideConsent();
}

void ConsentDialogue::OpenPrivacyURL() {
  auto page = PrivacyPage(PWSettings::GetProjectBrand(), DeviceInfo::ApplicationIdentifier(),
                          PWSettings::Instance()->PrivacyHosts);
  if (page) Browser::OpenURL(*page);
}

std::optional<std::string> ConsentDialogue::PrivacyPage(PWSettings::BrandNames brand, const std::string& identifier,
                                                        const PWSettings::PrivacyPageHosts& hosts) {
  // A case-sensitive search for the word anywhere in the identifier. For Hopwillow, an identifier
  // containing "velloway" gives hosts.Velloway + "/privacy.html".
  auto pick = [&identifier](const char* word, const std::string& wordHost, const std::string& brandPage) {
    return identifier.find(word) != std::string::npos ? wordHost + "/privacy.html" : brandPage;
  };
  switch (brand) {
    case PWSettings::BrandNames::Glimmerbay:
      return pick("dunmarsh", hosts.Dunmarsh, hosts.Glimmerbay + "/privacy.html");
    case PWSettings::BrandNames::Hopwillow:
      return pick("velloway", hosts.Velloway, hosts.Hopwillow + "/privacy.html");
    case PWSettings::BrandNames::Quarrytop:
      return pick("orrisfield", hosts.Orrisfield, hosts.Quarrytop + "/Privacy.html");
  }
  // Reached only by a brand value outside the enum; OpenPrivacyURL then opens nothing.
  return std::nullopt;
}

std::string ConsentDialogue::AnswerKey() {
  // Tested first, because the fallback 0 below would read as a refusal.
  if (!Preferences::HasKey(PW_PrivacyConsent::kConsentKey)) return "privacy.answer.none";
  return Preferences::GetInt(PW_PrivacyConsent::kConsentKey, 0) == 1 ? "privacy.answer.allowed"
                                                                     : "privacy.answer.declined";
}
