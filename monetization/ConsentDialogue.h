#pragma once
// The consent panel's behaviour: its buttons store the player's answer under
// "ConsentGiven" (1 consents, anything else refuses) and open the brand's privacy page.
#include <optional>
#include <string>

#include "monetization/PWSettings.h"
#include "platform/engine/Behaviour.h"

class PW_PrivacyConsent;
class Text;

class ConsentDialogue : public Behaviour {
 public:
  Ref<PW_PrivacyConsent> _Privacy;
  // Where the panel says what is stored now; refreshed whenever it shows.
  Ref<Text> answerLabel;

  void OnEnable() override;
  void ConsentOptions(int consent);
  void OpenPrivacyURL();

  // The brand's page, or its bundle word's page when the application identifier holds that
  // word; none for a brand without pages.
  static std::optional<std::string> PrivacyPage(PWSettings::BrandNames brand, const std::string& identifier,
                                                const PWSettings::PrivacyPageHosts& hosts);
  // The text key of the answer stored, or of none yet.
  static std::string AnswerKey();
};
