/*
 * Follows the player's privacy answer from the dialogue into stored preferences, and the privacy
 * link from brand and bundle identifier to the page that is opened. The fixture creates the
 * facade, takes its privacy object and gives the same object to a dialogue on a panel, so an
 * answer given in the dialogue is visible through the facade's side. The panel is not registered
 * with the privacy object in the set-up; the test of showing and hiding does that itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "monetization/ConsentDialogue.h"
#include "monetization/PW_PrivacyConsent.h"
#include "monetization/Pursewise.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/monetization/SettingsFixture.h"

namespace {

using Brand = PWSettings::BrandNames;

class ConsentTest : public SettingsFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first, so the settings fixture is ready before the facade is created.
    SettingsFixture::SetUp();
    GameObject::Create("Pursewise")->AddComponent<Pursewise>();
    privacy = Pursewise::Instance()->_Privacy.get();
    panel = GameObject::Create("ConsentPanel");
    dialogue = panel->AddComponent<ConsentDialogue>();
    dialogue->_Privacy = privacy;
  }
  PW_PrivacyConsent* privacy = nullptr;
  GameObject* panel = nullptr;
  ConsentDialogue* dialogue = nullptr;
};

TEST_F(ConsentTest, TheAnswerIsStoredAsGivenAndOnlyOneMeansConsent) {
  struct Case {
    int answer;
    bool given;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-5, false}}) {
    SCOPED_TRACE(c.answer);
    dialogue->ConsentOptions(c.answer);
    // The fallback of 99 is not among the answers tried, so a value that was never stored cannot
    // pass.
    EXPECT_EQ(Preferences::GetInt("ConsentGiven", 99), c.answer);
    // The number is kept raw but read strictly: 2 is stored as 2 and still means no consent.
    EXPECT_EQ(privacy->GetConsentGivenValue(), c.given);
    Preferences::Reload();  // the next launch reads the stored answer
    EXPECT_EQ(privacy->GetConsentGivenValue(), c.given);
  }
}

TEST_F(ConsentTest, TheFacadeShowsAndHidesThePanelItWasGiven) {
  Pursewise* facade = Pursewise::Instance();
  facade->ShowConsentDialogue();  // no panel set: nothing to show
  EXPECT_TRUE(panel->activeSelf());

  privacy->ConsentDialogue = panel;
  // The panel starts out active, so hiding comes first; otherwise the show below would change
  // nothing.
  facade->HideConsentDialogue();
  EXPECT_FALSE(panel->activeSelf());
  facade->ShowConsentDialogue();
  EXPECT_TRUE(panel->activeSelf());
  dialogue->ConsentOptions(1);
  EXPECT_FALSE(panel->activeSelf()) << "answering closes the panel";
}

TEST_F(ConsentTest, PrivacyPageByBrandAndBundleWord) {
  // The expected pages are built from the default hosts, so the table tests the choice of host and
  // path and not the host names.
  const PWSettings::PrivacyPageHosts hosts;
  struct Case {
    int brand;
    const char* identifier;
    std::optional<std::string> page;
  };
  // The brand picks a pair of hosts and a word in the identifier picks one of the two. Brand 0
  // falls back to its Glimmerbay page when the word does not match. Quarrytop's path has a capital
  // P, unlike the others, and brands outside 0 to 2 have no page.
  const Case cases[] = {
      {0, "com.glimmerbay.spintops", hosts.Glimmerbay + "/privacy.html"},
      {0, "com.dunmarsh.spintops", hosts.Dunmarsh + "/privacy.html"},
      {0, "com.Dunmarsh.spintops", hosts.Glimmerbay + "/privacy.html"},  // the word is case-sensitive
      {1, "com.hopwillow.tops", hosts.Hopwillow + "/privacy.html"},
      {1, "games.velloway.tops", hosts.Velloway + "/privacy.html"},
      {2, "com.quarrytop.tops", hosts.Quarrytop + "/Privacy.html"},
      {2, "com.orrisfield.tops", hosts.Orrisfield + "/privacy.html"},
      {3, "com.dunmarsh.tops", std::nullopt},
      {-1, "com.glimmerbay.spintops", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.brand) + " " + c.identifier);
    EXPECT_EQ(ConsentDialogue::PrivacyPage(static_cast<Brand>(c.brand), c.identifier, hosts), c.page);
  }
}

TEST_F(ConsentTest, ThePrivacyLinkOpensThePageFromTheSettingsThroughTheBrowser) {
  // The asset replaces the host alone; the path is still added by the dialogue.
  WriteAsset(R"({"Brand": 2, "PrivacyHosts": {"Quarrytop": "https://legal.quarrytop.example"}})");
  DeviceInfo::SetApplicationIdentifier("com.quarrytop.spintops");
  Log::Capture log;
  dialogue->OpenPrivacyURL();
  EXPECT_TRUE(log.Contains(Log::Level::Info,
                           "OpenURL (headless run, not opened): https://legal.quarrytop.example/Privacy.html"));

  PWSettings::Instance()->Brand = static_cast<Brand>(7);
  log.Clear();
  dialogue->OpenPrivacyURL();
  EXPECT_TRUE(log.Entries().empty()) << "a brand without pages opens nothing";
}

}  // namespace
