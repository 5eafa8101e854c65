/*
 * Drives the advert demo scene and the consent panel as a player would: load a scene, click
 * buttons by path, let frames or seconds pass, then read the outcome from the demo's on-screen
 * log, the scene objects, the stored preferences or the Pursewise facade. Time must be run between
 * a click and a check wherever an advert loads, plays or ends. Advert settings, time scale and
 * screen size are static state that outlives a scene, so the fixture and the tests set or restore
 * them around their work. The layout tests compare screen rectangles instead, at one or several
 * screen sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TMKSettings.h"
#include "monetization/PWSettings.h"
#include "monetization/PW_AdMob.h"
#include "monetization/PW_PrivacyConsent.h"
#include "platform/ads/DesktopAdvertService.h"
#include "platform/device/Input.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

// Both prefixes end in a slash, so a bare child name completes the path. The consent panel is a
// root of its own, not a child of either canvas, which lets one prefix serve the menu and the demo
// alike.
const std::string kButtons = "PWDemoCanvas/Buttons/";
const std::string kPanel = "ConsentPanel/Screen/Card/";

class PWDemoSceneTest : public ScreensFixture {
 protected:
  // The configuration test edits the shared settings instance (test mode, rewarded sequences), so
  // every test drops it first and doesn't depend on which ran before.
  void SetUp() override {
    ScreensFixture::SetUp();
    PWSettings::Unload();  // the shipped settings: test mode, logs on
  }
  // The interstitial slows the game to almost nothing. A test that stops while it is up would
  // leave that scale behind, so the scale goes back to 1 whatever happened.
  void TearDown() override {
    Time::SetTimeScale(1);
    ScreensFixture::TearDown();
  }
  // Reads the whole panel, not just the newest line, so a fragment may come from an earlier click
  // in the same test. A missing panel reads as empty text, which makes OnScreen answer false.
  static std::string LogOnScreen() {
    GameObject* lines = GameObject::Find("PWDemoCanvas/LogPanel/Lines");
    return lines ? lines->GetComponent<Text>()->text : "";
  }
  static bool OnScreen(const std::string& fragment) { return LogOnScreen().find(fragment) != std::string::npos; }
};

TEST_F(PWDemoSceneTest, InitialiseAndWatchARewardedVideoThroughTheButtons) {
  Load("PWDemo");
  EXPECT_FALSE(OnScreen("Pursewise:"));
  // The button already works before initialising: the request is made, refused and logged, and no
  // advert is expected.
  ASSERT_TRUE(Click(kButtons + "VantorVideoButton"));
  EXPECT_TRUE(OnScreen("DisplayRewardedVideoAd(VANTORADSREWARDEDVIDEO) answered false")) << "not initialised yet";

  ASSERT_TRUE(Click(kButtons + "InitializeButton"));
  EXPECT_TRUE(OnScreen("Pursewise: Initializing Analytics!"));
  EXPECT_TRUE(OnScreen("Pursewise: Rewarded"));
  EXPECT_TRUE(Pursewise::Instance()->IsInitialized());
  // The counterpart is the end of the privacy test, where a stored acceptance turns this value
  // into 1.
  EXPECT_EQ(Pursewise::Instance()->_AdMob->ConsentAvailable, 0) << "no stored consent";
  // The waits use the desktop service's own constants, so the test keeps step when a loading or
  // video time is changed there.
  RunSeconds(DesktopAdvertService::kLoadSeconds);
  EXPECT_TRUE(OnScreen("Pursewise: Vungle SDK Initialized !"));

  ASSERT_TRUE(Click(kButtons + "VantorVideoButton"));
  EXPECT_TRUE(OnScreen("Pursewise: Displaying VantorAds Rewarded Video."));
  EXPECT_TRUE(Shown("AdvertOverlay/Controls/Skip"));
  // The extra 0.2 seconds carry the run past the video's last moment, leaving frames for the
  // overlay to close and the reward callback to reach the log.
  RunSeconds(DesktopAdvertService::kVideoSeconds + 0.2f);
  EXPECT_FALSE(Shown("AdvertOverlay"));
  EXPECT_TRUE(OnScreen("Pursewise: Vantor Ads: Video was completed."));
  EXPECT_TRUE(OnScreen("Rewarded video call back Received. You can give your rewards here !"));

  // A skipped video pays nothing.
  RunSeconds(DesktopAdvertService::kLoadSeconds);
  // The full loading time has passed again by now, since the first video has been used up and
  // another must be ready before one can be skipped.
  ASSERT_TRUE(Click(kButtons + "VungleVideoButton"));
  ASSERT_TRUE(Click("AdvertOverlay/Controls/Skip"));
  RunFrames(2);
  EXPECT_TRUE(OnScreen("is completed view:False"));
}

TEST_F(PWDemoSceneTest, TheFacadeOperationButtonsAndTheCrossPromotionAdverts) {
  Load("PWDemo");
  // For these buttons only the click itself is checked. EXPECT rather than ASSERT lets the loop go
  // on after a failure, and the trace names the button that failed.
  for (const char* name : {"ShowBannerButton", "HideBannerButton", "InterstitialButton", "RewardedButton",
                           "NativeButton", "HideNativeButton", "HeyzapButton"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Click(kButtons + name));
  }
  ASSERT_TRUE(Click(kButtons + "PellamIconButton"));
  EXPECT_TRUE(Shown("PWDemoCanvas/PellamIconAd"));
  ASSERT_TRUE(Click("PWDemoCanvas/PellamIconAd"));  // its store link does nothing
  ASSERT_TRUE(Click(kButtons + "HidePellamIconButton"));
  EXPECT_FALSE(Shown("PWDemoCanvas/PellamIconAd"));
  ASSERT_TRUE(Click(kButtons + "PellamNativeButton"));
  EXPECT_TRUE(Shown("PWDemoCanvas/PellamNativeAd/InstallButton"));
  ASSERT_TRUE(Click(kButtons + "HidePellamNativeButton"));
  EXPECT_FALSE(Shown("PWDemoCanvas/PellamNativeAd"));

  ASSERT_TRUE(Click(kButtons + "PellamInterstitialButton"));
  EXPECT_TRUE(Shown("PellamInterstitialAd/Advert"));
  // The dismiss button must be absent at first and present after 3.1 seconds, so the player cannot
  // close the advert at once.
  EXPECT_FALSE(Shown("PellamInterstitialAd/Advert/DismissButton"));
  RunSeconds(3.1f);
  ASSERT_TRUE(Shown("PellamInterstitialAd/Advert/DismissButton"));
  // At this scale 100000 real seconds make one second of game time, so play all but stands still
  // behind the advert. Dismissing it has to bring back exactly 1.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
  ASSERT_TRUE(Click("PellamInterstitialAd/Advert/DismissButton"));
  EXPECT_FALSE(Shown("PellamInterstitialAd"));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // Reloading keeps the facade and the interstitial, and builds the demo again.
  GameObject* canvas = GameObject::Find("PWDemoCanvas");
  Pursewise* facade = Pursewise::Instance();
  ASSERT_TRUE(Click(kButtons + "ReloadButton"));
  // The old canvas pointer is only compared, never followed, because its object may be gone after
  // the reload. The facade must be the very same object.
  EXPECT_NE(GameObject::Find("PWDemoCanvas"), canvas);
  EXPECT_EQ(Pursewise::Instance(), facade);
  ASSERT_TRUE(Click(kButtons + "PellamInterstitialButton"));
  EXPECT_TRUE(Shown("PellamInterstitialAd/Advert"));
}

TEST_F(PWDemoSceneTest, TheMenusPrivacyButtonAsksAndTheAnswerOutlivesARestart) {
  Load("MainMenu");
  EXPECT_FALSE(Shown("ConsentPanel"));
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/PrivacyButton"));
  ASSERT_TRUE(Shown(kPanel + "AcceptButton"));
  EXPECT_NE(GameObject::Find(kPanel + "Answer")->GetComponent<Text>()->text.find("not given yet"), std::string::npos);
  ASSERT_TRUE(Click(kPanel + "DeclineButton"));
  EXPECT_FALSE(Shown("ConsentPanel"));
  // The fallback of 9 is neither answer, so a 0 here proves that the refusal was written and not
  // merely that the key is missing.
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 9), 0);

  // The back key closes the panel, not the game.
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/PrivacyButton"));
  // Two things could react to this one key press: the open panel and the menu's exit screen. The
  // panel has to use it up, so both must be hidden afterwards.
  Input::InjectBack();
  RunFrames(2);
  EXPECT_FALSE(Shown("ConsentPanel"));
  EXPECT_FALSE(Shown("MenuCanvas/MainMenu/ExitScreen"));
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/PrivacyButton"));
  ASSERT_TRUE(Click(kPanel + "PrivacyLinkButton"));  // headless: logged, not opened
  ASSERT_TRUE(Click(kPanel + "AcceptButton"));
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 9), 1);

  // The next launch reads it back and the demo initialises with it.
  Engine::Get().Reset();
  // Reading the preferences anew after the engine reset means the answer checked below comes from
  // storage and not from values left in memory.
  Preferences::Reload();
  RegisterScenes();
  Load("PWDemo");
  EXPECT_TRUE(Pursewise::Instance()->_Privacy->GetConsentGivenValue());
  ASSERT_TRUE(Click(kButtons + "PrivacyButton"));
  EXPECT_NE(GameObject::Find(kPanel + "Answer")->GetComponent<Text>()->text.find("allowed"), std::string::npos);
  ASSERT_TRUE(Click(kPanel + "CloseButton"));
  EXPECT_FALSE(Shown("ConsentPanel"));
  ASSERT_TRUE(Click(kButtons + "InitializeButton"));
  EXPECT_EQ(Pursewise::Instance()->_AdMob->ConsentAvailable, 1);
}

// Held either way, on a phone or a tablet, the whole consent card is on screen.
TEST_F(PWDemoSceneTest, TheWholeConsentCardIsOnScreenTallOrWide) {
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1200, 1600}, Vector2{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    // The size is set before the scene loads, so the layout is built for it from the start.
    Input::SetScreenSize(size);
    Load("MainMenu");
    ASSERT_TRUE(Click("MenuCanvas/MainMenu/PrivacyButton"));
    ASSERT_TRUE(Shown(kPanel + "AcceptButton"));
    for (const char* part : {"Heading", "CloseButton", "AcceptButton", "PrivacyLinkButton"}) {
      const Rect r = RectTransform::ScreenRectOf(GameObject::Find(kPanel + part)->transform());
      // Touching the edge counts as on screen: on a 540 wide screen a part at x 500 may be 40
      // wide, since 500 + 40 <= 540, but not 41.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y) << part;
    }
    ASSERT_TRUE(Click(kPanel + "CloseButton"));
  }
  // Later tests would otherwise inherit the last size of the loop, 1920 x 1080.
  Input::SetScreenSize({540, 960});
}

// Phones and tablets held either way, and a nearly square window: the title, every operation
// button and the log panel are on screen and none lies over another.
TEST_F(PWDemoSceneTest, TheButtonsAndTheLogSitApartOnPhonesAndTablets) {
  // The names are listed by hand, so a button added to the demo is measured only once it is added
  // here too.
  const char* buttons[] = {"InitializeButton",
                           "VantorVideoButton",
                           "VungleVideoButton",
                           "PrivacyButton",
                           "ShowBannerButton",
                           "HideBannerButton",
                           "InterstitialButton",
                           "RewardedButton",
                           "NativeButton",
                           "HideNativeButton",
                           "PellamIconButton",
                           "HidePellamIconButton",
                           "PellamInterstitialButton",
                           "HeyzapButton",
                           "PellamNativeButton",
                           "HidePellamNativeButton",
                           "ReloadButton",
                           "MenuButton"};
  for (Vector2 size : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{960, 540}, Vector2{1920, 1080},
                       Vector2{1200, 1600}, Vector2{1280, 800}, Vector2{1200, 1000}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Input::SetScreenSize(size);
    Load("PWDemo");
    RunFrames(2);
    auto rect = [](const std::string& path) {
      return RectTransform::ScreenRectOf(GameObject::Find(path)->transform());
    };
    auto onScreen = [&](const Rect& r) {
      return r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y;
    };
    // Two rectangles are apart when one ends before the other begins on at least one axis. Shared
    // edges pass: 0 to 100 beside 100 to 200 is apart, while 99 to 200 needs a gap in height
    // instead.
    auto apart = [](const Rect& a, const Rect& b) {
      return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    const Rect log = rect("PWDemoCanvas/LogPanel"), title = rect("PWDemoCanvas/Title");
    EXPECT_TRUE(onScreen(log));
    EXPECT_TRUE(onScreen(title));
    for (const char* button : buttons) {
      const Rect r = rect(kButtons + button);
      EXPECT_TRUE(onScreen(r)) << button;
      EXPECT_TRUE(apart(r, log)) << button;
      EXPECT_TRUE(apart(r, title)) << button;
    }
  }
  Input::SetScreenSize({540, 960});
}

TEST_F(PWDemoSceneTest, TheLogPanelsHeadingConfigurationAndLinesSitApartInsideIt) {
  Load("PWDemo");
  const std::string panel = "PWDemoCanvas/LogPanel";
  // The child comes with its own slash, so an empty string gives the panel itself.
  auto rect = [&](const std::string& child) {
    return RectTransform::ScreenRectOf(GameObject::Find(panel + child)->transform());
  };
  auto inside = [](const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
  };
  auto apart = [](const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  const Rect box = rect("");
  // The border is drawn 3 units wide; nothing is written over it.
  const Rect inner{box.x + 3, box.y + 3, box.width - 6, box.height - 6};
  // Three units come off each side, hence 6 off the width and height: a 200 x 100 panel at (10,
  // 10) leaves 194 x 94 at (13, 13) for the texts.
  const Rect heading = rect("/Heading"), config = rect("/AdConfig"), lines = rect("/Lines");
  for (const Rect& r : {heading, config, lines}) EXPECT_TRUE(inside(r, inner));
  EXPECT_TRUE(apart(heading, config));
  EXPECT_TRUE(apart(config, lines));
  EXPECT_TRUE(apart(heading, lines));
}

TEST_F(PWDemoSceneTest, TheAdvertConfigurationShowsAsItStands) {
  Load("PWDemo");
  // Looks the text up on each call, so every check sees the panel as of the latest frame. The
  // settings below change after the scene has loaded, which proves the panel doesn't just keep
  // what it read at the start.
  auto shown = [] { return GameObject::Find("PWDemoCanvas/LogPanel/AdConfig")->GetComponent<Text>()->text; };
  PWSettings::SetTestMode(false);
  TMKSettings::SetAdvertisementsEnabled(true);
  TMKSettings::SetCrossPromoEnabled(false);
  PWSettings::Instance()->RewardedAdSequences.clear();
  RunFrames(1);
  EXPECT_NE(shown().find("adverts on, cross-promotion off, test mode off"), std::string::npos) << shown();
  EXPECT_NE(shown().find("rewarded none"), std::string::npos) << shown();

  // What a server reply writes shows on the next frame.
  TMKSettings::SetCrossPromoEnabled(true);
  TMKSettings::SetAdvertisementSequence("MainMenu", false, AdTypes::Both);
  PWSettings::OverrideRewardedVideoNetworkSequence(true, 4, 6, 1);
  PWSettings::OverrideRewardedVideoNetworkSequence(false, 4, 5, 2);
  PWSettings::OverrideRewardedVideoNetworkSequence(false, 5, 5, 5);
  RunFrames(1);
  EXPECT_NE(shown().find("cross-promotion on"), std::string::npos) << shown();
  EXPECT_NE(shown().find("MainMenu #0 Both off"), std::string::npos) << shown();
  // The three overrides, made on a list emptied above, give the count of 3. The panel spells out
  // the first two in order and folds the rest into "+1 more".
  EXPECT_NE(shown().find("rewarded 3: 4: VUNGLE/ADMOB · 4: VANTORADS>2 · +1 more"), std::string::npos) << shown();
}

}  // namespace
