/*
 * Plays desktop adverts over the main menu and checks what the game receives when a video is
 * watched, skipped or closed. Each test asks for an advert, runs a few frames so that the overlay
 * appears, then presses a control or lets the playing time pass, and looks at the result and at
 * the overlay. Placements must load before they can be shown, so the tests first wait for the
 * services' own load times plus a small margin. Results are checked at the service callback, at
 * the network client's event and in the coins and reward of a lost match.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "arena/RB_AIManager.h"
#include "platform/ads/AdvertService.h"
#include "platform/ads/DesktopAdvertService.h"
#include "platform/ads/DesktopVideoNetworkClient.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/engine/GameObject.h"
#include "platform/java/JavaHost.h"
#include "platform/ui/Text.h"
#include "scenes/DesktopAdvertOverlay.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

// The desktop advert services shown through the overlay over the real main menu, driven
// with its buttons as a person would.
class AdvertOverlayTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Load("MainMenu");
    RunSeconds(DesktopAdvertService::kLoadSeconds + 0.1f);
  }
  // Returns the result as it stands two frames after the request, which is empty while the video
  // plays. The final result is read later through `shown`. The callback shares ownership of the
  // holder, so it can safely write long after this function has returned, and a new holder for
  // each call keeps an earlier result from passing for the current one.
  std::optional<AdvertService::ShowResult> ShowRewarded() {
    auto result = std::make_shared<std::optional<AdvertService::ShowResult>>();
    AdvertService::Get().Show("rewardedVideo", [result](AdvertService::ShowResult r) { *result = r; });
    RunFrames(2);
    shown = result;
    return *result;
  }
  std::shared_ptr<std::optional<AdvertService::ShowResult>> shown;
};

TEST_F(AdvertOverlayTest, AVideoCanBeWatchedSkippedOrClosed) {
  struct Case {
    const char* control;  // nullptr: watched to the end
    AdvertService::ShowResult result;
  };
  for (Case c : {Case{nullptr, AdvertService::ShowResult::Finished},
                 Case{"AdvertOverlay/Controls/Skip", AdvertService::ShowResult::Skipped},
                 Case{"AdvertOverlay/Controls/Close", AdvertService::ShowResult::Failed}}) {
    SCOPED_TRACE(c.control ? c.control : "watched");
    RunSeconds(DesktopAdvertService::kLoadSeconds + 0.1f);  // the placement reloads after each showing
    ASSERT_TRUE(AdvertService::Get().IsShowableAdvert("rewardedVideo"));
    EXPECT_FALSE(ShowRewarded()) << "no result while it plays";
    ASSERT_TRUE(Shown("AdvertOverlay/Controls/Skip"));
    if (c.control) {
      ASSERT_TRUE(Click(c.control));
    } else {
      RunSeconds(DesktopAdvertService::kVideoSeconds);
    }
    RunFrames(2);
    // `*shown` is the optional and `**shown` the result inside it, so the optional must be known
    // to be filled before the next line reads it.
    ASSERT_TRUE(*shown);
    EXPECT_EQ(**shown, c.result);
    EXPECT_FALSE(Shown("AdvertOverlay")) << "the overlay goes with the advert";
  }
}

TEST_F(AdvertOverlayTest, TheNetworkClientsVideoEndsWithItsFinishedEvent) {
  VideoNetworkClient& client = VideoNetworkClient::Get();
  std::vector<std::pair<std::string, bool>> finished;
  client.AddAdFinished([&](const std::string& id, const VideoNetworkClient::AdFinished& d) {
    finished.emplace_back(id, d.isCompletedView);
  });
  client.LoadAd("REWARDED1");
  RunSeconds(DesktopVideoNetworkClient::kLoadSeconds + 0.1f);
  client.PlayAd("REWARDED1");
  RunFrames(2);
  ASSERT_TRUE(Click("AdvertOverlay/Controls/Skip"));
  RunFrames(2);
  // Comparing the whole list also proves that the event came exactly once, with the completed flag
  // false for a skipped video.
  EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{{"REWARDED1", false}}));
  EXPECT_FALSE(Shown("AdvertOverlay"));
}

TEST_F(AdvertOverlayTest, ASkippedOrClosedVideoNeverPaysAPendingMatchDoubling) {
  // No host answers here, so the doubling asked for stays pending while the videos play.
  JavaHost::Select(nullptr);
  DestroyImmediate(GameObject::Find("Util"));
  ASSERT_TRUE(Click("MenuCanvas/ArenaMenu/StartButton"));
  RunSeconds(6);
  RB_AIManager* match = RB_AIManager::Instance();
  ASSERT_NE(match, nullptr);
  match->AddToPocket();
  match->GameLose("");
  ASSERT_EQ(match->Reward, 30);
  match->SHowRewardedVideo();
  // Taken after the doubling was asked for, so every later comparison measures only what the
  // videos pay.
  const int paid = SaveData::Instance->Coins;

  Pursewise* facade = Pursewise::Instance();
  facade->InitializePW(true);
  // The network client first has to start and then load its placements, hence the sum of both
  // times.
  RunSeconds(DesktopVideoNetworkClient::kStartSeconds + DesktopVideoNetworkClient::kLoadSeconds + 0.2f);
  using Network = RewardedAdSequence::AdvertType;
  struct Case {
    Network network;
    const char* control;  // nullptr: watched to the end
  };
  // Both networks are tried with both ways of ending early. The same pending request lives through
  // all four rounds, so a payment made by mistake in one would still show in the coins of the
  // next.
  for (Case c : {Case{Network::VUNGLEREWARDEDVIDEO, "AdvertOverlay/Controls/Skip"},
                 Case{Network::VUNGLEREWARDEDVIDEO, "AdvertOverlay/Controls/Close"},
                 Case{Network::VANTORADSREWARDEDVIDEO, "AdvertOverlay/Controls/Skip"},
                 Case{Network::VANTORADSREWARDEDVIDEO, "AdvertOverlay/Controls/Close"}}) {
    SCOPED_TRACE(std::string(c.network == Network::VUNGLEREWARDEDVIDEO ? "Vungle " : "VantorAds ") + c.control);
    RunSeconds(DesktopVideoNetworkClient::kLoadSeconds + 0.2f);  // the placements reload after each showing
    ASSERT_TRUE(facade->DisplayRewardedVideoAd(c.network));
    RunFrames(2);
    ASSERT_TRUE(Click(c.control));
    RunFrames(3);
    EXPECT_FALSE(Shown("AdvertOverlay"));
    EXPECT_EQ(SaveData::Instance->Coins, paid);
    EXPECT_EQ(match->Reward, 30);
    EXPECT_TRUE(match->DoubleCoins->activeSelf()) << "the offer is not spent";
  }

  // Watched to the end, the video pays the doubling.
  RunSeconds(DesktopVideoNetworkClient::kLoadSeconds + 0.2f);
  ASSERT_TRUE(facade->DisplayRewardedVideoAd(Network::VUNGLEREWARDEDVIDEO));
  RunSeconds(DesktopVideoNetworkClient::kVideoSeconds + 0.2f);
  // The reward of 30 doubles to 60, and the coins grow by the 30 that the doubling adds. This also
  // shows that the four unfinished videos left the request intact.
  EXPECT_EQ(SaveData::Instance->Coins, paid + 30);
  EXPECT_EQ(match->Reward, 60);
}

// This advert is asked for through SendMsgAndroidUtil and not through the advert service. The
// callback is empty because only the look of the overlay is checked: it is up, has no Skip button
// and carries the headline for free coins.
TEST_F(AdvertOverlayTest, TheHostsRewardAdvertOffersNoControls) {
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("FreeCoinWatch", [] {});
  RunFrames(2);
  ASSERT_TRUE(Shown("AdvertOverlay"));
  EXPECT_FALSE(Shown("AdvertOverlay/Controls/Skip"));
  EXPECT_EQ(GameObject::Find("AdvertOverlay/Headline")->GetComponent<Text>()->text, "FREE COINS!");
}

}  // namespace
