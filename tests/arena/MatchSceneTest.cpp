#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "arena/CameraFollow.h"
#include "arena/PlayerSelector.h"
#include "arena/PlayerTag.h"
#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "arena/Table.h"
#include "arena/TableSelector.h"
#include "core/Language.h"
#include "kit/TMK_MainMenu.h"
#include "platform/device/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITest.h"
#include "scenes/ArenaArt.h"
#include "scenes/MainMenuScene.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

const std::string kStart = "MenuCanvas/ArenaMenu/StartButton";
const std::string kBack = "GameCanvas/GameComplete/Card/BackButton";
const std::string kDouble = "GameCanvas/GameComplete/Card/DoubleCoins";

// The real MainMenu scene by name, its matches played headless to the end, the player's
// top steered by drags on the touch panel towards the nearest computer top.
class MatchSceneTest : public ScreensFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kGiveUpSeconds = 300;
  static constexpr int kSteerEvery = 15;  // frames between two swipes

  void SetUp() override {
    ScreensFixture::SetUp();
    Random::SetFixedSeed(5u);
    // The same scene, counted each time it is built.
    SceneManager::Register("MainMenu", [this] {
      ++builds;
      BuildMainMenuScene();
    });
  }

  // What the gameplay canvas showed over a match, sampled once a frame.
  struct Watched {
    std::vector<std::string> countdown;  // each new text while the counter was shown
    std::vector<std::string> joinLog;    // each new line of the join log
    std::size_t mostTops = 0;            // the most tops registered at once
    bool decided = false;
  };
  static void Note(std::vector<std::string>& seen, const std::string& text) {
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  }

  // A swipe from the middle of the screen turning the top towards the nearest computer
  // top; screen up is the table's forward (+z).
  static void Hunt(const RB_AIManager& m, const RB_Player& player) {
    const Transform* self = player.transform();
    const Transform* prey = nullptr;
    float nearest = 1e9f;
    for (const Ref<RB_Collision>& top : m.RB_AIs) {
      if (!top || top.get() == &player) continue;
      float d = Vector3::Distance(top->transform()->position(), self->position());
      if (d < nearest) nearest = d, prey = top->transform();
    }
    if (!prey) return;
    Vector3 along = prey->position() - self->position();
    along.y = 0;
    if (along.SqrMagnitude() < 1e-6f) return;
    along = along.Normalized();
    if (Vector3::Dot(along, self->forward()) > 0.98f) return;
    Vector2 middle = Input::ScreenSize() * 0.5f;
    UITest::Drag(middle, middle + Vector2(along.x, -along.z) * 160);
  }

  // Runs frames until the result panel shows, at most kGiveUpSeconds of game time.
  Watched PlayToTheEnd(RB_AIManager& m, RB_Player& player) {
    Watched w;
    Ref<RB_Player> alive(&player);
    int frame = 0;
    for (float t = 0; t < kGiveUpSeconds; t += kFrame, ++frame) {
      if (alive && alive->AutoMove && frame % kSteerEvery == 0) Hunt(m, *alive);
      RunFrames(1, kFrame);
      if (m.Counter->activeSelf()) Note(w.countdown, m.CountDown->text);
      if (m.Log->activeSelf() && !m.LogText->text.empty()) Note(w.joinLog, m.LogText->text);
      w.mostTops = std::max(w.mostTops, m.RB_AIs.size());
      if (m.GameComplete->activeSelf()) {
        w.decided = true;
        break;
      }
    }
    return w;
  }

  // One match from the start button to the result panel; answers its reward.
  int PlayOneMatch(int coinsBefore) {
    Ref<RB_AIManager> m = RB_AIManager::Instance();
    EXPECT_TRUE(m);
    if (!m) return 0;
    Log::Capture log;
    EXPECT_TRUE(Click(kStart));
    EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: ClickStartGameBtn"), 1);
    EXPECT_FALSE(Shown("MenuCanvas"));
    EXPECT_TRUE(Shown("GameCanvas"));
    // The chosen top is in the match and the camera rig follows it.
    EXPECT_EQ(m->RB_AIs.size(), 1u);
    auto* player = m->RB_AIs.empty() ? nullptr : dynamic_cast<RB_Player*>(m->RB_AIs[0].get());
    CameraFollow* rig = FindObjectOfType<CameraFollow>();
    EXPECT_NE(player, nullptr);
    EXPECT_NE(rig, nullptr);
    if (!player || !rig) return 0;
    EXPECT_EQ(rig->Target.get(), player->transform());

    Watched w = PlayToTheEnd(*m, *player);
    EXPECT_TRUE(w.decided) << "no result after " << kGiveUpSeconds << " s of play";
    if (!w.decided) return 0;

    EXPECT_EQ(w.countdown, (std::vector<std::string>{"3", "2", "1", "开"}));
    // Every computer top joined under its shuffled name, counted from 0, then the log closed.
    const std::size_t computers = m->AIPrefabs.size();
    EXPECT_GE(computers, 7u);
    EXPECT_EQ(w.joinLog.size(), computers + 1);
    for (std::size_t i = 0; i < computers && i < w.joinLog.size(); ++i) {
      EXPECT_EQ(w.joinLog[i], "<color=red>" + m->ShuffledNames[i] + "</color> 加入 (" + std::to_string(i) + "/" +
                                  std::to_string(m->AICount) + ")");
    }
    if (!w.joinLog.empty()) {
      EXPECT_EQ(w.joinLog.back(), "<color=red>完成 !</color>");
    }
    EXPECT_EQ(w.mostTops, computers + 1);

    // One result, paid as the match went, and saved.
    bool won = m->GameWinObj->activeSelf();
    EXPECT_NE(won, m->GameLooseObj->activeSelf());
    EXPECT_EQ(m->CurrentState, won ? GameState::GameWin : GameState::GameLoose);
    const int k = m->Pockets;
    const int reward = (won ? 200 : 0) + 30 * k;
    EXPECT_EQ(m->Reward, reward);
    EXPECT_EQ(m->RewardCoins->text, std::to_string(reward));
    EXPECT_EQ(m->KillsFinal->text, "击败 : " + std::to_string(k));
    EXPECT_EQ(m->PocketsText->text, std::to_string(k));
    EXPECT_EQ(SaveData::Instance->Coins, coinsBefore + reward);
    EXPECT_EQ(StoredRecord().Coins, coinsBefore + reward);
    EXPECT_EQ(log.Count(Log::Level::Info, won ? "Desktop host: ClickGameWin" : "Desktop host: ClickGameFail"), 1);
    if (won) {
      EXPECT_EQ(m->RB_AIs.size(), 1u);
      EXPECT_EQ(m->BallsLeft->text, "0");
      EXPECT_TRUE(m->DoubleCoins->activeSelf());
    } else {
      EXPECT_EQ(rig->Target.get(), rig->DefaultTarget.get());
      EXPECT_EQ(m->DoubleCoins->activeSelf(), reward > 0);
    }
    std::printf("[ match    ] %s knockouts=%d reward=%d\n", won ? "win" : "loss", k, reward);
    return reward;
  }

  // The double-coins button through the desktop host's advert: the match coins are paid
  // once more, shown doubled, and stored at once. Answers the coins added.
  int DoubleTheCoins(int coinsBefore) {
    RB_AIManager* m = RB_AIManager::Instance();
    const int reward = m->Reward;
    Log::Capture log;
    EXPECT_TRUE(Click(kDouble));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: rewarded advert for RewardDoubleCoinWatch"));
    for (int i = 0; i < 20 * 60 && Shown(kDouble); ++i) RunFrames(1, kFrame);
    EXPECT_FALSE(Shown(kDouble));
    EXPECT_EQ(log.Count(Log::Level::Info, "Rewarded video call back Received. You can give your rewards here !"), 1);
    EXPECT_EQ(m->Reward, 2 * reward);
    EXPECT_EQ(m->RewardCoins->text, std::to_string(2 * reward));
    EXPECT_EQ(SaveData::Instance->Coins, coinsBefore + reward);
    EXPECT_EQ(StoredRecord().Coins, coinsBefore + reward);
    return reward;
  }

  // Back to the menu, pressed twice: the scene is built once more, with a fresh manager.
  void BackToTheMenu(int coins) {
    Ref<RB_AIManager> old = RB_AIManager::Instance();
    Log::Capture log;
    int before = builds;
    EXPECT_TRUE(Click(kBack));
    Click(kBack);
    if (old) old->LoadCurrentLevel();
    RunSeconds(4);
    EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: ClickBackToMainMenu"), 1);
    EXPECT_EQ(builds, before + 1);
    EXPECT_FALSE(old);
    RB_AIManager* fresh = RB_AIManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->StartLoadNextScene);
    EXPECT_EQ(fresh->CurrentState, GameState::None);
    EXPECT_TRUE(fresh->RB_AIs.empty());
    EXPECT_EQ(fresh->Pockets, 0);
    EXPECT_FALSE(ScreenFader::Instance()->IsBusy());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(Shown(kStart));
    EXPECT_FALSE(Shown("GameCanvas"));
    EXPECT_EQ(FindObjectOfType<TMK_MainMenu>()->Coins->text, std::to_string(coins));
  }

  // Presses a control where it is on screen (the selection buttons share one name).
  bool Press(const Ref<GameObject>& control) {
    if (!control || !control->activeInHierarchy()) return false;
    Vector2 at = RectTransform::ScreenRectOf(control->transform()).center();
    Input::InjectPointer({PointerEvent::Down, 0, at});
    Input::InjectPointer({PointerEvent::Up, 0, at});
    RunFrames(2);
    return true;
  }
  // The first item that is locked and has a price.
  static int FirstLocked(const std::vector<TableProperties>& items, const std::vector<bool>& unlocked) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].Price > 0 && !(i < unlocked.size() && unlocked[i])) return static_cast<int>(i);
    }
    return -1;
  }

  int builds = 0;
};

TEST_F(MatchSceneTest, BoughtTopAndTableAreTheOnesPlayedAndComeBackAfterTheMatch) {
  StoreProgress([](SaveData& d) { d.Coins = 5000; });
  Load("MainMenu");
  RunSeconds(2);
  auto* tops = FindObjectOfType<PlayerSelector>();
  auto* tables = FindObjectOfType<TableSelector>();
  ASSERT_NE(tops, nullptr);
  ASSERT_NE(tables, nullptr);
  ASSERT_GE(tops->PlayerPrefabs.size(), 5u);
  ASSERT_GE(tables->Tables.size(), 5u);
  // The tiles show each skin painted small; the table itself gets the full picture.
  for (const TableProperties& t : tables->Tables) EXPECT_LE(t.Image->width() * 4, t.TableTexture->width());
  const int top = FirstLocked(tops->Tops, SaveData::Instance->isTopUnlocked);
  const int table = FirstLocked(tables->Tables, SaveData::Instance->isPlayerUnlocked);
  ASSERT_GE(top, 0);
  ASSERT_GE(table, 0);
  const auto topAt = static_cast<std::size_t>(top);
  const auto tableAt = static_cast<std::size_t>(table);
  const int left = 5000 - tops->Tops[topAt].Price - tables->Tables[tableAt].Price;

  ASSERT_TRUE(Press(tops->TopButtons[topAt]->PriceButton));
  ASSERT_TRUE(Press(tables->TableButtons[tableAt]->PriceButton));
  EXPECT_EQ(SaveData::Instance->Coins, left);
  EXPECT_EQ(FindObjectOfType<TMK_MainMenu>()->Coins->text, std::to_string(left));
  EXPECT_EQ(SaveData::Instance->CurrentTop, top);
  EXPECT_EQ(SaveData::Instance->CurrentPlayer, table);
  EXPECT_EQ(tables->TableMaterial->mainTexture, tables->Tables[tableAt].TableTexture);
  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Coins, left);
  EXPECT_EQ(stored.CurrentTop, top);
  EXPECT_EQ(stored.CurrentPlayer, table);

  ASSERT_TRUE(Click(kStart));
  RB_AIManager* m = RB_AIManager::Instance();
  ASSERT_EQ(m->RB_AIs.size(), 1u);
  EXPECT_EQ(m->RB_AIs[0]->gameObject(), tops->PlayerPrefabs[topAt].get());
  for (std::size_t i = 0; i < tops->PlayerPrefabs.size(); ++i) {
    EXPECT_EQ(tops->PlayerPrefabs[i]->activeSelf(), i == topAt) << i;
  }

  // After the reload the menu opens on the same choices, bought for good.
  m->LoadCurrentLevel();
  RunSeconds(4);
  ASSERT_EQ(builds, 2);
  tops = FindObjectOfType<PlayerSelector>();
  tables = FindObjectOfType<TableSelector>();
  EXPECT_TRUE(tops->PlayerPrefabs[topAt]->activeSelf());
  EXPECT_FALSE(tops->TopButtons[topAt]->PriceButton->activeSelf());
  EXPECT_FALSE(tables->TableButtons[tableAt]->PriceButton->activeSelf());
  EXPECT_EQ(tables->TableMaterial->mainTexture, tables->Tables[tableAt].TableTexture);
  EXPECT_EQ(FindObjectOfType<TMK_MainMenu>()->Coins->text, std::to_string(left));
}

// The player's top carries its ring and, from the countdown to a few seconds after the
// release, the "YOU" tag; the rivals come in looks unlike it on the table chosen.
TEST_F(MatchSceneTest, ThePlayersTopIsMarkedAndItsRivalsLookUnlikeIt) {
  struct Case {
    int top;
    int table;
  };
  for (const Case c : {Case{0, 0}, Case{3, 1}, Case{4, 4}}) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << " on table " << c.table);
    StoreProgress([&](SaveData& d) {
      d.isTopUnlocked.assign(5, true);
      d.isPlayerUnlocked.assign(5, true);
      d.CurrentTop = c.top;
      d.CurrentPlayer = c.table;
    });
    SaveData::Instance = std::make_unique<SaveData>();  // as the next launch loads it
    TMK_SaveLoad::LoadProgress();
    Load("MainMenu");
    RunSeconds(2);
    ASSERT_TRUE(Click(kStart));
    RB_AIManager* m = RB_AIManager::Instance();
    ASSERT_EQ(m->RB_AIs.size(), 1u);
    RB_Collision* player = m->RB_AIs[0].get();
    Transform* mark = player->transform()->Find("PlayerMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->gameObject()->activeInHierarchy());
    EXPECT_EQ(mark->gameObject()->GetComponent<MeshRenderer>()->material->color, ArenaArt::kPlayerMarkColour);

    const std::string tag = "GameCanvas/PlayerTag";
    RunSeconds(1.5f);  // in the countdown
    ASSERT_TRUE(Shown(tag));
    EXPECT_EQ(GameObject::Find(tag + "/Text")->GetComponent<Text>()->text, "YOU");
    // It hangs just under the top on screen.
    const Vector3 at = Camera::main()->WorldToScreenPoint(player->transform()->position());
    const Rect box = RectTransform::ScreenRectOf(GameObject::Find(tag)->transform());
    EXPECT_NEAR(box.center().x, at.x, 2);
    EXPECT_GT(box.y, at.y);
    EXPECT_LT(box.y, at.y + Input::ScreenSize().y * 0.12f);
    for (int i = 0; i < 600 && !player->AutoMove; ++i) RunFrames(1);
    ASSERT_TRUE(player->AutoMove);
    RunSeconds(PlayerTag::kAfterRelease - 0.5f);
    EXPECT_TRUE(Shown(tag)) << "still there in the first seconds of play";
    RunSeconds(1);
    EXPECT_FALSE(Shown(tag));

    const ArenaArt::TopLook& own = ArenaArt::PlayerLooks()[static_cast<std::size_t>(c.top)];
    std::size_t rivals = 0;
    for (const Ref<RB_Collision>& top : m->RB_AIs) {
      if (!top || !top->isAI) continue;
      ++rivals;
      const auto look = std::find_if(ArenaArt::ComputerLooks().begin(), ArenaArt::ComputerLooks().end(),
                                     [&](const ArenaArt::TopLook& l) { return l.body == top->tint; });
      ASSERT_NE(look, ArenaArt::ComputerLooks().end());
      EXPECT_GE(ArenaArt::LooksApart(own, *look), 0.45f) << top->name();
    }
    EXPECT_GE(rivals, 5u);
  }
}

TEST_F(MatchSceneTest, MatchesFromStartToResultAndBackToTheMenuAddUp) {
  LanguageSetting::Set(Language::Chinese);  // the match's lines as the game gives them
  Load("MainMenu");
  ASSERT_EQ(builds, 1);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  int coins = 0;
  bool doubled = false;
  // Three matches at least, more until one of them has offered doubling.
  for (int match = 1; match <= 3 || (!doubled && match <= 6); ++match) {
    SCOPED_TRACE("match " + std::to_string(match));
    coins += PlayOneMatch(coins);
    if (HasFatalFailure()) return;
    // The first result that offers doubling takes it.
    if (!doubled && Shown(kDouble)) {
      coins += DoubleTheCoins(coins);
      doubled = true;
    }
    BackToTheMenu(coins);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(StoredRecord().Coins, coins);
  EXPECT_TRUE(doubled);
}

}  // namespace
