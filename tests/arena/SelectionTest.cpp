#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "arena/CameraFollow.h"
#include "arena/PlayerSelector.h"
#include "arena/Table.h"
#include "arena/TableSelector.h"
#include "core/TMK_SaveLoad.h"
#include "kit/TMK_MainMenu.h"
#include "kit/TMK_SFXController.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITest.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredRecord.h"

namespace {

// A menu like the arena's: a row of top buttons and a row of table buttons on a canvas,
// the tops themselves, the table's material, the match manager and a camera rig, all
// pressed through the event system the way a player presses them.
class SelectionTest : public ArenaFixture {
 protected:
  // Entry 3 is free like entry 0, which gives the tests a free top whose unlock flag is false.
  // BuildMenu wraps around these lists, so a fifth table costs kTablePrices[4 % 4] = 0.
  static constexpr std::array<int, 4> kTopPrices{0, 200, 500, 0};
  static constexpr std::array<int, 4> kTablePrices{0, 300, 500, 800};

  void SetUp() override {
    ArenaFixture::SetUp();
    // The desktop host, so the messages to the host show on the log.
    JavaHost::Select(std::make_unique<DesktopHost>());
  }

  // The progress record as an earlier run stored it, loaded as a new process would.
  static void StoredProgress(const std::function<void(SaveData&)>& edit) {
    edit(*SaveData::Instance);
    TMK_SaveLoad::SaveProgress();
    // A fresh record replaces the edited one before loading, so whatever the test sees afterwards
    // has been through the store.
    SaveData::Instance = std::make_unique<SaveData>();
    TMK_SaveLoad::LoadProgress();
  }

  // Each call makes a new one-pixel texture. The tests tell skins apart by pointer, not by shade.
  static std::shared_ptr<Texture> Picture(std::uint8_t shade) {
    std::array<std::uint8_t, 4> pixel{shade, shade, shade, 255};
    return Texture::FromRGBA(1, 1, pixel.data());
  }

  static RectTransform* Node(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    // Parented without keeping the world position, so the position and size given here are
    // relative to the parent.
    go->transform()->SetParent(parent, false);
    RectTransform* rect = go->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->sizeDelta = size;
    return rect;
  }

  // The selection button template of one row: "<prefix><n>" side by side, with its select
  // button, highlight, icon and a buy button over its lower part.
  static Pool::Template ButtonTemplate(const std::string& prefix) {
    // The counter is shared because the returned callable may be copied, and all copies must go on
    // with the same numbering. Each ButtonTemplate call has its own counter, so both rows start at
    // 0.
    auto made = std::make_shared<int>(0);
    return [prefix, made] {
      int n = (*made)++;
      World::AwakeBatch batch;
      GameObject* go = GameObject::Create(prefix + std::to_string(n));
      RectTransform* rect = go->AddComponent<RectTransform>();
      rect->sizeDelta = {150, 150};
      // Buttons are 150 wide and 200 apart, starting at -300: button 0 is at -300, button 1 at
      // -100 and button 3 at 300.
      rect->SetAnchoredPosition({static_cast<float>(n) * 200 - 300, 0});
      go->AddComponent<Image>();
      Table* table = go->AddComponent<Table>();
      table->TableButton = go->AddComponent<Button>();
      // The listener tests its reference before use, so a press does nothing once the Table is
      // gone.
      table->TableButton->onClick.AddListener([ref = Ref<Table>(table)] {
        if (ref) ref->SelectTable();
      });
      GameObject* highlight = Node("Highlight", go->transform(), {0, 90}, {150, 20})->gameObject();
      // Pictures and labels laid over a button must not catch the press, or it would not reach the
      // button beneath.
      highlight->AddComponent<Image>()->raycastTarget = false;
      table->HighlightState = highlight;
      GameObject* icon = Node("Icon", go->transform(), {0, 20}, {100, 100})->gameObject();
      table->TableIcon = icon->AddComponent<Image>();
      table->TableIcon->raycastTarget = false;
      GameObject* buy = Node("PriceButton", go->transform(), {0, -50}, {150, 50})->gameObject();
      buy->AddComponent<Image>();
      buy->AddComponent<Button>()->onClick.AddListener([ref = Ref<Table>(table)] {
        if (ref) ref->PurchaseTable();
      });
      // The whole object is handed over, not just its Button, so that the Table can hide it with
      // its price label.
      table->PriceButton = buy;
      GameObject* price = Node("Price", buy->transform(), {}, {150, 50})->gameObject();
      table->PriceText = price->AddComponent<Text>();
      table->PriceText->raycastTarget = false;
      return go;
    };
  }

  // The menu with `tops` tops and `tables` table skins; prices from the tables above.
  void BuildMenu(std::size_t tops = 4, std::size_t tables = 4) {
    // The manager is made before the selectors and tops, and the member pointers set here are what
    // the tests use later. They stay null until BuildMenu has run.
    manager = MakeManager();
    World::AwakeBatch batch;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Transform* topRow = Node("Tops", canvas->transform(), {0, 200}, {1000, 160})->transform();
    Transform* tableRow = Node("Tables", canvas->transform(), {0, -200}, {1000, 160})->transform();

    GameObject* rig = GameObject::Create("CameraRig");
    follow = rig->AddComponent<CameraFollow>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetParent(rig->transform(), false);

    GameObject* selectors = GameObject::Create("Selectors");
    topSelector = selectors->AddComponent<PlayerSelector>();
    for (std::size_t i = 0; i < tops; ++i) {
      RB_Player* top = MakeTop<RB_Player>("Player" + std::to_string(i), {0, 0.5f, 0});
      // Only top 0 starts active. A test that expects another top to show therefore proves that
      // the selector switched it on and this one off.
      top->gameObject()->SetActive(i == 0);
      topSelector->PlayerPrefabs.emplace_back(top->gameObject());
      topSelector->Tops.push_back({kTopPrices[i % kTopPrices.size()], Picture(static_cast<std::uint8_t>(i)), nullptr});
    }
    topSelector->TopPrefab = ButtonTemplate("Top");
    topSelector->TopParent = topRow;

    tableSelector = selectors->AddComponent<TableSelector>();
    skin = Material::Create(Color::white());
    for (std::size_t i = 0; i < tables; ++i) {
      // The same texture serves as icon and as table skin, and each skin has its own, so a pointer
      // comparison says which one the material shows.
      std::shared_ptr<Texture> picture = Picture(static_cast<std::uint8_t>(100 + i));
      tableSelector->Tables.push_back({kTablePrices[i % kTablePrices.size()], picture, picture});
    }
    tableSelector->TablePrefab = ButtonTemplate("Table");
    tableSelector->TableParent = tableRow;
    // The selector and the fixture share this material; ShownSkin reads from it the texture that
    // the selector has put on.
    tableSelector->TableMaterial = skin;
  }
  // The menu's first frame, then the table row built as the scene's binding builds it.
  void OpenMenu() {
    // The first frame starts the selectors, which builds the row of tops. The row of tables waits
    // for InitializeTable, so it has no buttons before the next line.
    RunFrames(1);
    tableSelector->InitializeTable();
    RunFrames(1);
  }
  // A press through the event system; it is handled in the next frame.
  bool Press(const std::string& path) {
    // The result does not mean that the press had an effect: it is true for a greyed buy button as
    // well. Callers have to check the balance or the selection themselves.
    bool shown = UITest::Click(path);
    RunFrames(2);
    return shown;
  }

  static Table* Item(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    return go ? go->GetComponent<Table>() : nullptr;
  }
  static bool BuyShown(const std::string& path) {
    return GameObject::Find("Canvas/" + path + "/PriceButton") != nullptr;
  }
  static bool BuyUsable(const std::string& path) {
    Table* item = Item(path);
    return item && item->PriceButton && item->PriceButton->GetComponent<Button>()->interactable;
  }
  static bool SelectUsable(const std::string& path) {
    Table* item = Item(path);
    return item && item->TableButton->interactable;
  }
  static bool Highlighted(const std::string& path) {
    Table* item = Item(path);
    return item && item->HighlightState->activeSelf();
  }
  Texture* ShownSkin() const { return skin->mainTexture.get(); }
  Texture* SkinOf(int index) const { return tableSelector->Tables[static_cast<std::size_t>(index)].TableTexture.get(); }

  RB_AIManager* manager = nullptr;
  CameraFollow* follow = nullptr;
  PlayerSelector* topSelector = nullptr;
  TableSelector* tableSelector = nullptr;
  std::shared_ptr<Material> skin;
};

TEST_F(SelectionTest, FirstStartUnlocksTheFirstOfEachKindAndSaves) {
  // Four tops and five tables, so that mixing up the two lists would show in their lengths. The
  // fifth table is free, yet its flag stays false: only the first of each kind is unlocked.
  BuildMenu(4, 5);
  OpenMenu();
  const std::vector<bool> firstOfFour{true, false, false, false};
  const std::vector<bool> firstOfFive{true, false, false, false, false};
  EXPECT_EQ(SaveData::Instance->isTopUnlocked, firstOfFour);
  EXPECT_EQ(SaveData::Instance->isPlayerUnlocked, firstOfFive);
  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.isTopUnlocked, firstOfFour);
  EXPECT_EQ(stored.isPlayerUnlocked, firstOfFive);
  // The kit's counts follow the arena's lists (7 and 3 in the shipped settings).
  EXPECT_EQ(TMKSettings::GetTotalTops(), 4);
  EXPECT_EQ(TMKSettings::GetTotalPlayers(), 5);
  EXPECT_EQ(topSelector->TopButtons.size(), 4u);
  EXPECT_EQ(tableSelector->TableButtons.size(), 5u);
  for (const Ref<Table>& button : topSelector->TopButtons) {
    EXPECT_EQ(button->transform()->parent(), topSelector->TopParent.get());
    EXPECT_EQ(button->transform()->localScale(), Vector3::one());
  }
}

struct PadCase {
  const char* name;
  std::vector<bool> stored;
  std::vector<bool> expected;
  friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }
};

class UnlockListPadding : public SelectionTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(UnlockListPadding, KeepsStoredFlagsAndLocksWhatIsNew) {
  const PadCase& c = GetParam();
  StoredProgress([&c](SaveData& d) {
    // Both kinds get the same list, so one case covers the tops' selector and the tables'
    // selector.
    d.isTopUnlocked = c.stored;
    d.isPlayerUnlocked = c.stored;
  });
  BuildMenu(4, 4);
  OpenMenu();
  EXPECT_EQ(SaveData::Instance->isTopUnlocked, c.expected);
  EXPECT_EQ(SaveData::Instance->isPlayerUnlocked, c.expected);
  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.isTopUnlocked, c.expected);
  EXPECT_EQ(stored.isPlayerUnlocked, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockListPadding,
    ::testing::Values(PadCase{"TwoStoredTwoNew", {true, true}, {true, true, false, false}},
                      PadCase{"SecondStoredTwoNew", {false, true}, {false, true, false, false}},
                      PadCase{"AllStored", {true, false, true, true}, {true, false, true, true}},
                      // A list from a build with more items is left as it is.
                      PadCase{"LongerListKept", {true, true, true, true, true}, {true, true, true, true, true}}),
    CaseName());

TEST_F(SelectionTest, BuyingATablePaysUnlocksSelectsSavesAndShowsItsSkin) {
  StoredProgress([](SaveData& d) { d.Coins = 600; });
  GameObject* menu = GameObject::Create("MainMenu");
  // The menu's balance label is in place before the purchase, so the test can see it change from
  // 600 to 100 without reopening the menu.
  menu->AddComponent<TMK_MainMenu>()->Coins = Label("Coins", menu->transform());
  TMK_SFXController* sound = TMK_SFXController::CreateDefault();
  BuildMenu();
  OpenMenu();
  EXPECT_EQ(FindObjectOfType<TMK_MainMenu>()->Coins->text, "600");
  ASSERT_TRUE(BuyShown("Tables/Table2"));
  ASSERT_TRUE(BuyUsable("Tables/Table2"));
  EXPECT_FALSE(SelectUsable("Tables/Table2"));

  ASSERT_TRUE(Press("Canvas/Tables/Table2/PriceButton"));
  // 600 - 500 = 100. That one press must pay, unlock, select and save, with no second press to
  // choose the table.
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  EXPECT_TRUE(SaveData::Instance->isPlayerUnlocked[2]);
  EXPECT_EQ(SaveData::Instance->CurrentPlayer, 2);
  EXPECT_EQ(ShownSkin(), SkinOf(2));
  EXPECT_FALSE(BuyShown("Tables/Table2"));
  EXPECT_TRUE(SelectUsable("Tables/Table2"));
  EXPECT_TRUE(Highlighted("Tables/Table2"));
  EXPECT_FALSE(Highlighted("Tables/Table0"));
  // Every other buy button priced over the new balance is out of reach now.
  EXPECT_TRUE(BuyShown("Tables/Table1"));
  // Table 1 costs 300 and table 3 costs 800, both more than the 100 left. Table 1 was within reach
  // at 600, so the purchase has to refresh the other buttons too.
  EXPECT_FALSE(BuyUsable("Tables/Table1"));
  EXPECT_FALSE(BuyUsable("Tables/Table3"));
  // The purchase sound, and the menu's balance follows at once.
  EXPECT_EQ(sound->SFXAudioSource->clip, sound->VirtualItemPurchase);
  EXPECT_TRUE(sound->SFXAudioSource->isPlaying());
  EXPECT_EQ(FindObjectOfType<TMK_MainMenu>()->Coins->text, "100");

  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Coins, 100);
  EXPECT_TRUE(stored.isPlayerUnlocked[2]);
  EXPECT_EQ(stored.CurrentPlayer, 2);
  // The tops' lists are untouched.
  EXPECT_EQ(stored.CurrentTop, 0);
  EXPECT_EQ(stored.isTopUnlocked, (std::vector<bool>{true, false, false, false}));
}

// The purchase asks the menu itself, so the balance is right in the very frame it changed.
TEST_F(SelectionTest, APurchaseShowsTheNewBalanceOnTheMenuBeforeTheNextFrame) {
  StoredProgress([](SaveData& d) { d.Coins = 600; });
  GameObject* menu = GameObject::Create("MainMenu");
  Text* coins = Label("Coins", menu->transform());
  menu->AddComponent<TMK_MainMenu>()->Coins = coins;
  BuildMenu();
  OpenMenu();
  ASSERT_EQ(coins->text, "600");
  ASSERT_GE(tableSelector->TableButtons.size(), 3u);
  tableSelector->TableButtons[2]->PurchaseTable();
  EXPECT_EQ(coins->text, "100");
}

TEST_F(SelectionTest, BuyingATopPaysUnlocksAndShowsThatTop) {
  StoredProgress([](SaveData& d) { d.Coins = 600; });
  BuildMenu();
  OpenMenu();
  ASSERT_TRUE(Press("Canvas/Tops/Top2/PriceButton"));
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  EXPECT_EQ(SaveData::Instance->CurrentTop, 2);
  // On the top selector CurrentPlayer is the top object being shown, unlike the field of that name
  // in the save data, which is a table index.
  EXPECT_EQ(topSelector->CurrentPlayer.get(), topSelector->PlayerPrefabs[2].get());
  for (std::size_t i = 0; i < topSelector->PlayerPrefabs.size(); ++i) {
    EXPECT_EQ(topSelector->PlayerPrefabs[i]->activeSelf(), i == 2) << i;
  }
  EXPECT_FALSE(BuyUsable("Tops/Top1"));  // 200 > 100
  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Coins, 100);
  EXPECT_EQ(stored.CurrentTop, 2);
  EXPECT_EQ(stored.isTopUnlocked, (std::vector<bool>{true, false, true, false}));
  // The table skins are untouched.
  EXPECT_EQ(stored.CurrentPlayer, 0);
  EXPECT_EQ(stored.isPlayerUnlocked, (std::vector<bool>{true, false, false, false}));
}

TEST_F(SelectionTest, OneCoinShortTheItemStaysLockedAndCannotBeChosen) {
  // One coin below the price of 500. A balance equal to the price would be enough, so this is the
  // highest one that must be refused.
  StoredProgress([](SaveData& d) { d.Coins = 499; });
  BuildMenu();
  OpenMenu();
  Log::Capture log;
  // The buy button shows its price but does not take the press; nothing is said.
  ASSERT_TRUE(BuyShown("Tables/Table2"));
  EXPECT_EQ(Item("Tables/Table2")->PriceText->text, "500");
  EXPECT_FALSE(BuyUsable("Tables/Table2"));
  EXPECT_FALSE(SelectUsable("Tables/Table2"));
  EXPECT_TRUE(BuyUsable("Tables/Table1"));  // 300 is within reach
  ASSERT_TRUE(Press("Canvas/Tables/Table2/PriceButton"));
  // Presses the item itself rather than its buy button: a locked table must not become the choice
  // that way either.
  ASSERT_TRUE(Press("Canvas/Tables/Table2"));
  EXPECT_EQ(SaveData::Instance->Coins, 499);
  EXPECT_FALSE(SaveData::Instance->isPlayerUnlocked[2]);
  EXPECT_EQ(SaveData::Instance->CurrentPlayer, 0);
  EXPECT_EQ(ShownSkin(), SkinOf(0));
  EXPECT_TRUE(BuyShown("Tables/Table2"));
  EXPECT_FALSE(Highlighted("Tables/Table2"));
  EXPECT_TRUE(Highlighted("Tables/Table0"));
  EXPECT_EQ(StoredRecord().Coins, 499);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SelectionTest, AStaleBuyButtonNeverBuysOnCredit) {
  StoredProgress([](SaveData& d) { d.Coins = 600; });
  BuildMenu();
  OpenMenu();
  ASSERT_TRUE(BuyUsable("Tables/Table2"));
  // The balance drops under the open menu, as a reset does.
  SaveData::Instance->Coins = 100;
  ASSERT_TRUE(Press("Canvas/Tables/Table2/PriceButton"));
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  EXPECT_FALSE(SaveData::Instance->isPlayerUnlocked[2]);
  EXPECT_EQ(SaveData::Instance->CurrentPlayer, 0);
  EXPECT_EQ(ShownSkin(), SkinOf(0));
  // The press greys the button it found out of reach.
  EXPECT_TRUE(BuyShown("Tables/Table2"));
  EXPECT_FALSE(BuyUsable("Tables/Table2"));
  // The stored 600 shows that a refused purchase does not save; otherwise the live 100 would have
  // been written.
  EXPECT_EQ(StoredRecord().Coins, 600);
}

TEST_F(SelectionTest, AFreeItemNeverShowsABuyButtonAndIsChosenAtOnce) {
  StoredProgress([](SaveData& d) { d.Coins = 0; });
  BuildMenu();
  OpenMenu();
  // Top 3 costs nothing although its unlock flag is false.
  ASSERT_FALSE(SaveData::Instance->isTopUnlocked[3]);
  EXPECT_FALSE(BuyShown("Tops/Top3"));
  EXPECT_TRUE(SelectUsable("Tops/Top3"));
  EXPECT_FALSE(BuyShown("Tops/Top0"));
  ASSERT_TRUE(Press("Canvas/Tops/Top3"));
  EXPECT_EQ(SaveData::Instance->CurrentTop, 3);
  EXPECT_TRUE(Highlighted("Tops/Top3"));
  EXPECT_FALSE(Highlighted("Tops/Top0"));
  EXPECT_TRUE(topSelector->PlayerPrefabs[3]->activeSelf());
  EXPECT_FALSE(topSelector->PlayerPrefabs[0]->activeSelf());
  EXPECT_EQ(StoredRecord().CurrentTop, 3);
  // Choosing a free item stores the choice but does not set its unlock flag. The price of 0 alone
  // makes it usable, so the flag cannot be read as the list of what may be chosen.
  EXPECT_FALSE(StoredRecord().isTopUnlocked[3]);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
}

TEST_F(SelectionTest, TheStoredChoicesComeBackWhenTheButtonsAreBuilt) {
  StoredProgress([](SaveData& d) {
    d.CurrentTop = 1;
    d.CurrentPlayer = 3;
    d.isTopUnlocked = {true, true, false, false};
    d.isPlayerUnlocked = {true, false, false, true};
  });
  BuildMenu();
  // OpenMenu is not used here because it would build the table buttons at once, and the state
  // before that is part of the test.
  RunFrames(1);
  // Before the table buttons exist the table shows one of the skins at random.
  bool anySkin = false;
  for (int i = 0; i < 4; ++i) anySkin = anySkin || ShownSkin() == SkinOf(i);
  EXPECT_TRUE(anySkin);
  // The top buttons are built when the selector starts and show the stored top.
  EXPECT_TRUE(topSelector->PlayerPrefabs[1]->activeSelf());
  EXPECT_FALSE(topSelector->PlayerPrefabs[0]->activeSelf());
  EXPECT_TRUE(Highlighted("Tops/Top1"));
  tableSelector->InitializeTable();
  EXPECT_EQ(ShownSkin(), SkinOf(3));
  EXPECT_TRUE(Highlighted("Tables/Table3"));
  EXPECT_FALSE(Highlighted("Tables/Table0"));
  // And 1.5 s after the start the stored top is shown again.
  topSelector->SetPlayerTop(0);
  RunSeconds(1.6f);
  EXPECT_TRUE(topSelector->PlayerPrefabs[1]->activeSelf());
  EXPECT_FALSE(topSelector->PlayerPrefabs[0]->activeSelf());
}

TEST_F(SelectionTest, StartPutsTheShownTopIntoTheMatchAndTellsTheHost) {
  StoredProgress([](SaveData& d) {
    d.CurrentTop = 1;
    d.isTopUnlocked = {true, true, false, false};
  });
  BuildMenu();
  OpenMenu();
  Log::Capture log;
  topSelector->InitializePlayer();
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: ClickStartGameBtn"));
  GameObject* chosen = topSelector->PlayerPrefabs[1].get();
  ASSERT_EQ(manager->RB_AIs.size(), 1u);
  EXPECT_EQ(manager->RB_AIs[0].get(), chosen->GetComponent<RB_Collision>());
  EXPECT_EQ(manager->BallsLeft->text, "0");
  EXPECT_EQ(follow->Target.get(), chosen->transform());
}

}  // namespace
