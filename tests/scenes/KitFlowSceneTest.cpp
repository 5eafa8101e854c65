// The kit game's way in, walked with clicks from the main menu: level mode through level
// and player selection, survival straight to player selection, both through the loading
// screen into GamePlay with the choices in the session, and back to the menu.
#include <gtest/gtest.h>

#include "kit/KitCharacters.h"
#include "kit/TMK_GameController.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

const std::string kMenu = "MenuCanvas/MainMenu/";
const std::string kLevels = "LevelCanvas/LevelSelection/";
const std::string kPlayers = "PlayerCanvas/PlayerSelection/";

class KitFlowSceneTest : public ScreensFixture {
 protected:
  // Clicks once the screen is in and the fader has uncovered it.
  void ClickOn(const std::string& scene, const std::string& path) {
    ASSERT_TRUE(RunUntilScene(scene, 3.0f)) << scene;
    RunSeconds(0.7f);
    ASSERT_TRUE(Click(path)) << path;
  }
  void ExpectGamePlay(const std::string& mode, int player) {
    ASSERT_TRUE(RunUntilScene("LoadingScreen", 3.0f));
    ASSERT_TRUE(RunUntilScene("GamePlay", 8.0f));
    RunFrames(2);
    EXPECT_EQ(GameObject::Find("GamePlayCanvas/Hud/LevelLabel")->GetComponent<Text>()->text, mode);
    GameObject* controller = GameObject::FindWithTag("GameController");
    ASSERT_NE(controller, nullptr);
    // The controlled top is the chosen character.
    EXPECT_EQ(controller->GetComponent<TMK_GameController>()->MainPlayer->name(),
              KitCharacters()[static_cast<std::size_t>(player - 1)].name);
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, player);
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::PlayerSelection);
  }
};

TEST_F(KitFlowSceneTest, LevelModeWalksThroughBothSelectionsIntoGamePlayAndBack) {
  StoreProgress([](SaveData& d) { d.Level = 3; });
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "PlayButton"));
  ClickOn("LevelSelection", kLevels + "LevelsPanel/2");
  ASSERT_TRUE(Click(kLevels + "NextButton"));
  ClickOn("PlayerSelection", kPlayers + "NextPlayer");  // Swift, open from level 3
  ASSERT_TRUE(Click(kPlayers + "PlayButton"));
  ExpectGamePlay("LEVEL 2", 2);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::LevelMode);
  // Back from a level: the back key pauses, the pause screen's menu button leaves.
  RunSeconds(0.7f);
  ASSERT_TRUE(Click("GamePlayCanvas/LevelBrief/Card/CloseBriefButton"));
  Input::InjectBack();
  RunFrames(2);
  ASSERT_TRUE(Click("GamePlayCanvas/PauseScreen/Card/MenuButton"));
  EXPECT_TRUE(RunUntilScene("LevelSelection", 10.0f)) << SceneManager::ActiveSceneName();
}

TEST_F(KitFlowSceneTest, SurvivalGoesStraightToPlayerSelectionAndIntoGamePlay) {
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "SurvivalButton"));
  ClickOn("PlayerSelection", kPlayers + "PlayButton");
  ExpectGamePlay("WAVE 1/4", 1);
  EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SurvivalMode);
  RunSeconds(0.7f);
  ASSERT_TRUE(Click("GamePlayCanvas/LevelBrief/Card/CloseBriefButton"));
  Input::InjectBack();
  RunFrames(2);
  ASSERT_TRUE(Click("GamePlayCanvas/PauseScreen/Card/MenuButton"));
  EXPECT_TRUE(RunUntilScene("MainMenu", 10.0f)) << SceneManager::ActiveSceneName();
}

}  // namespace
