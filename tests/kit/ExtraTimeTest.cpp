// Extra Time from the store goes on the level being played when it runs on a clock, once
// per level, and waits for a level with a clock otherwise.
#include "kit/ExtraTime.h"

#include "kit/StoreCatalogue.h"
#include "kit/TMK_StoreManager.h"
#include "tests/kit/GameControllerFixture.h"

namespace {

TEST_F(GameControllerTest, ExtraTimeGoesOnTheNextLevelThatRunsOnAClock) {
  struct Case {
    const char* name;
    GameMode mode;
    // Where one clock is off, the other is on, so reading the clock of the wrong mode would give
    // the wrong answer.
    bool levelClock, survivalClock;
    // Two stored items in the first case show that one use takes a single item.
    int stored;
    bool used;
  };
  const Case cases[] = {
      {"a level on a clock", GameMode::LevelMode, true, false, 2, true},
      {"a level without a clock", GameMode::LevelMode, false, true, 2, false},
      {"a level on a clock, none bought", GameMode::LevelMode, true, true, 0, false},
      {"survival on a clock", GameMode::SurvivalMode, false, true, 1, true},
      {"survival without a clock", GameMode::SurvivalMode, true, false, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one test body, so the fixture is rebuilt by hand for each. GoogleTest's own
    // SetUp and TearDown pair up with these calls.
    TearDown();
    SetUp();
    Session().CurrentGameMode = k.mode;
    TMK_GameController* c = Build(1);
    c->Levels[0].EnableTimer = k.levelClock;
    c->SurvivalLevel.EnableTimer = k.survivalClock;
    c->EnableBriefing = false;
    c->EnableSurvivalBriefing = false;
    StartLevel();
    // The fixture gives levels one minute whether or not the clock runs, so 60 is the common
    // starting point.
    ASSERT_EQ(c->LevelTime, 60);
    const std::string shown = c->Interface.TimerText->text;
    for (int i = 0; i < k.stored; ++i) SaveData::Instance->AddItem(std::string(StoreCatalogue::kExtraTime));

    EXPECT_EQ(ExtraTime::GiveStored(*c), k.used);
    EXPECT_EQ(c->LevelTime, k.used ? 60 + ExtraTime::kSeconds : 60);
    // 01:15 is 75 seconds: the 60 of the level plus the extra time. Otherwise the label must keep
    // its earlier text.
    EXPECT_EQ(c->Interface.TimerText->text, k.used ? "01:15" : shown);
    EXPECT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kExtraTime), k.used ? k.stored - 1 : k.stored);
  }
}

}  // namespace
