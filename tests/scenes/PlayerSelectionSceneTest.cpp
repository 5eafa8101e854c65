// The player selection screen through its real scene: unlock rules for each purchase type,
// buying with coins from the stored balance, browsing, play and back.
#include <gtest/gtest.h>

#include "arena/Table.h"
#include "arena/TableSelector.h"
#include "core/GameText.h"
#include "core/TMKSettings.h"
#include "kit/KitCharacters.h"
#include "kit/TMK_PlayerSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"
#include "tests/support/OlderBuildFiles.h"

namespace {

// Each path builds on the one before. Constants in one source file are initialised in the order
// they are written, so this order has to stay. The buy button sits inside the hint object.
const std::string kScreen = "PlayerCanvas/PlayerSelection/";
const std::string kHint = kScreen + "Card/PlayerInfoObject";
const std::string kBuy = kHint + "/PurchaseButton";

// Puts a chosen save in place, opens the real scene and gives short ways to read and work it. The
// lookups go by path or type on each call because every load builds new objects, and those by path
// follow the result unchecked, so the path must exist in the open scene.
class PlayerSelectionSceneTest : public ScreensFixture {
 protected:
  // The save is written before the scene loads, because the screen takes its coins, level and
  // flags from it. Without an edit the fixture's plain progress is stored.
  void Open(const std::function<void(SaveData&)>& edit = [](SaveData&) {}) {
    StoreProgress(edit);
    Load("PlayerSelection");
  }
  static TMK_PlayerSelection* Screen() { return FindObjectOfType<TMK_PlayerSelection>(); }
  static Button* Control(const std::string& path) { return GameObject::Find(path)->GetComponent<Button>(); }
  static std::string Label(const std::string& path) { return GameObject::Find(path)->GetComponent<Text>()->text; }
  // Only moves forward, through the real arrow: asking for 1 while 3 is shown does nothing. Tests
  // therefore visit characters in rising order, or load the scene again.
  void ShowCharacter(int index) {
    while (Screen()->currentPlayer < index) ASSERT_TRUE(Click(kScreen + "NextPlayer"));
  }
  static bool Playable() { return Control(kScreen + "PlayButton")->interactable; }
  // The arena menu's buy button of table skin `index`, while the skin is for sale.
  static GameObject* TableForSale(int index) {
    // A null result means "not for sale here", but also no selector in the scene or an index past
    // the list. Open the arena menu before relying on it, and pass no negative index, since only
    // the upper end is checked.
    auto* tables = FindObjectOfType<TableSelector>();
    if (!tables || index >= static_cast<int>(tables->TableButtons.size())) return nullptr;
    GameObject* buy = tables->TableButtons[static_cast<std::size_t>(index)]->PriceButton.get();
    return buy && buy->activeInHierarchy() ? buy : nullptr;
  }
  // The menu runs for two seconds before its table buttons are read or tapped.
  void OpenTheArenaMenu() {
    Load("MainMenu");
    RunSeconds(2);
  }
  // Counts models active in the hierarchy, so one whose parent is hidden doesn't count.
  static int ShownModels() {
    int shown = 0;
    for (const auto& player : Screen()->Players) shown += player.PlayerObject->activeInHierarchy() ? 1 : 0;
    return shown;
  }
};

TEST_F(PlayerSelectionSceneTest, FirstOpeningUnlocksTheFirstCharacterAndStoresTheFlags) {
  Open();
  const std::vector<bool> expected{true, false, false, false, false};
  EXPECT_EQ(SaveData::Instance->isCharacterUnlocked, expected);
  // Checked in memory and again in the stored record, so the flags must be saved on opening,
  // without waiting for a purchase.
  EXPECT_EQ(StoredRecord().isCharacterUnlocked, expected);
  EXPECT_EQ(TMKSettings::GetTotalPlayers(), 5);
  // A longer stored list keeps its flags for the characters there are.
  Engine::Get().Reset();  // a later run on the same device
  Open([](SaveData& d) { d.isCharacterUnlocked = {true, false, true, false, false, true}; });
  // Six flags were stored for five characters: the sixth is dropped and the first five stay as
  // they were.
  EXPECT_EQ(SaveData::Instance->isCharacterUnlocked, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(PlayerSelectionSceneTest, EachCharacterShowsItsModelNameBarsAndUnlockState) {
  // No character is owned beyond the first, so each one's state follows from its purchase type:
  // free ones are playable, the others show a hint, and only those sold for coins add a buy button
  // with the price.
  Open([](SaveData& d) { d.Coins = 50; });
  const auto& characters = KitCharacters();
  for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
    SCOPED_TRACE(i);
    ShowCharacter(i);
    const KitCharacter& c = characters[static_cast<std::size_t>(i)];
    EXPECT_EQ(Label(kScreen + "Card/PlayerName"), c.name);
    EXPECT_EQ(ShownModels(), 1);
    EXPECT_TRUE(Screen()->Players[static_cast<std::size_t>(i)].PlayerObject->activeInHierarchy());
    // Attributes run to 100 while a bar fills from 0 to 1, so a speed of 80 fills 0.8 of it.
    EXPECT_FLOAT_EQ(GameObject::Find(kScreen + "Card/SpeedBar")->GetComponent<Image>()->fillAmount(), c.speed / 100.0f);
    EXPECT_FLOAT_EQ(GameObject::Find(kScreen + "Card/GripBar")->GetComponent<Image>()->fillAmount(), c.grip / 100.0f);
    const bool free = c.purchaseType == ItemPurchaseTypes::None;
    EXPECT_EQ(Playable(), free);
    EXPECT_EQ(Shown(kHint), !free);
    EXPECT_EQ(Shown(kScreen + "Card/ReadyNote"), free);
    EXPECT_EQ(Shown(kBuy), c.purchaseType == ItemPurchaseTypes::VirtualItem);
    if (!free) {
      EXPECT_EQ(Label(kHint + "/PlayerInfoText"), GameText::Get(c.unlockHint));
    }
    if (c.purchaseType == ItemPurchaseTypes::VirtualItem) {
      EXPECT_EQ(Label(kBuy + "/Label"), std::to_string(c.price));
    }
    // Browsing stops at both ends and doesn't wrap round: with five characters, index 0 disables
    // the left arrow and index 4 the right one.
    EXPECT_EQ(Control(kScreen + "PreviousPlayer")->interactable, i > 0);
    EXPECT_EQ(Control(kScreen + "NextPlayer")->interactable, i < static_cast<int>(characters.size()) - 1);
  }
  // The screen sells a mix: free, earned by level and bought.
  std::set<ItemPurchaseTypes> kinds;
  for (const KitCharacter& c : characters) kinds.insert(c.purchaseType);
  EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(PlayerSelectionSceneTest, ALevelBasedCharacterOpensOnceTheLevelIsReachedWithoutAFlag) {
  const int swift = 1;
  ASSERT_EQ(KitCharacters()[swift].purchaseType, ItemPurchaseTypes::LevelBased);
  // Exactly the required level is stored, so reaching it must be enough; going beyond it isn't
  // needed.
  Open([](SaveData& d) { d.Level = KitCharacters()[1].levelRequired; });
  ShowCharacter(swift);
  EXPECT_TRUE(Playable());
  EXPECT_FALSE(Shown(kHint));
  // The unlock is worked out from the level, not recorded. The flag list holds purchases and the
  // first character, so it must stay false here.
  EXPECT_FALSE(SaveData::Instance->isCharacterUnlocked[swift]);
}

TEST_F(PlayerSelectionSceneTest, BuyingForTheWholeBalanceLeavesZeroAndOpensPlay) {
  const int boulder = 2;
  const int price = KitCharacters()[boulder].price;
  // The balance equals the price, the edge where "enough coins" has to include equality.
  Open([price](SaveData& d) { d.Coins = price; });
  ShowCharacter(boulder);
  ASSERT_TRUE(Click(kBuy));
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_TRUE(SaveData::Instance->isCharacterUnlocked[boulder]);
  // The charge and the unlock must both be in the stored record right after the click, or a game
  // closed at this point would lose one or the other.
  EXPECT_EQ(StoredRecord().Coins, 0);
  EXPECT_TRUE(StoredRecord().isCharacterUnlocked[boulder]);
  EXPECT_TRUE(Playable());
  EXPECT_FALSE(Shown(kBuy));
  EXPECT_EQ(Label(kScreen + "CoinPanel/Coins"), "0");
}

TEST_F(PlayerSelectionSceneTest, APurchaseChecksTheBalanceWhenItIsMade) {
  const int boulder = 2, gecko = 3;
  const int price = KitCharacters()[boulder].price;
  // One coin short. The buy button is still shown and takes the click, but the purchase is refused
  // with nothing charged and nothing unlocked.
  Open([price](SaveData& d) { d.Coins = price - 1; });
  ShowCharacter(boulder);
  ASSERT_TRUE(Click(kBuy));
  EXPECT_EQ(SaveData::Instance->Coins, price - 1);
  EXPECT_FALSE(SaveData::Instance->isCharacterUnlocked[boulder]);
  EXPECT_FALSE(Playable());

  // The label showed enough, but the coins went elsewhere before the tap.
  SaveData::Instance->Coins = price;
  // Refreshes the label while the balance covers the price, then the balance drops to 10 behind
  // its back. The purchase has to go by the balance, and the refusal brings the label up to date.
  Screen()->UpdateCoinsAmount();
  SaveData::Instance->Coins = 10;
  ASSERT_TRUE(Click(kBuy));
  EXPECT_EQ(SaveData::Instance->Coins, 10);
  EXPECT_EQ(Label(kScreen + "CoinPanel/Coins"), "10");

  // A character already owned is never charged again.
  SaveData::Instance->Coins = 5000;
  ASSERT_TRUE(Click(kBuy));
  // The button is gone once the character is bought, so the second attempt calls the method
  // directly. One price in all may leave the 5000.
  Screen()->PurchasePlayer();
  EXPECT_EQ(SaveData::Instance->Coins, 5000 - price);
  ShowCharacter(gecko);
  EXPECT_TRUE(Shown(kBuy));
}

TEST_F(PlayerSelectionSceneTest, WithLockingOffEveryCharacterIsPlayable) {
  // Set before the scene opens, so the screen already finds locking off when it first shows a
  // character.
  TMKSettings::Instance()->LockPlayers = false;
  Open();
  for (int i = 0; i < static_cast<int>(KitCharacters().size()); ++i) {
    ShowCharacter(i);
    EXPECT_TRUE(Playable()) << i;
    EXPECT_FALSE(Shown(kHint)) << i;
  }
}

TEST_F(PlayerSelectionSceneTest, OneCharacterDisablesBothArrowsAndMismatchedBarsLogTheError) {
  StoreProgress([](SaveData&) {});
  // Loads the scene without the fixture's Load, so the character list can be cut down and the log
  // capture started before the frames below are run.
  ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerSelection"));
  Screen()->Players.resize(1);
  // Two values against the card's three bars (speed, grip and power) bring about the mismatch.
  Screen()->Players[0].Attributes = {50, 50};
  Log::Capture log;
  RunFrames(2);
  EXPECT_FALSE(Control(kScreen + "PreviousPlayer")->interactable);
  EXPECT_FALSE(Control(kScreen + "NextPlayer")->interactable);
  // The message is matched as it is logged, spelling included, so a change to one needs the same
  // change to the other. Its player number counts from 1, for index 0.
  EXPECT_TRUE(
      log.Contains(Log::Level::Error, "Quanitity of UI attribute fillbars and Player # 1 atrributes do not match !"));
  // The mismatch is reported but doesn't stop the rest of the card from being filled in.
  EXPECT_EQ(Label(kScreen + "Card/PlayerName"), KitCharacters()[0].name);
  // Attribute value 50 fills half a bar.
  Screen()->Players[0].Attributes = {50, 50, 50};
  Screen()->GetPlayerInfo();
  EXPECT_FLOAT_EQ(GameObject::Find(kScreen + "Card/PowerBar")->GetComponent<Image>()->fillAmount(), 0.5f);
}

TEST_F(PlayerSelectionSceneTest, BackLeadsToLevelSelectionInLevelModeAndToTheMenuInSurvival) {
  struct Case {
    GameMode mode;
    const char* scene;
  };
  for (const Case& c : {Case{GameMode::LevelMode, "LevelSelection"}, Case{GameMode::SurvivalMode, "MainMenu"}}) {
    SCOPED_TRACE(c.scene);
    Engine::Get().Reset();  // a later run on the same device
    Open();
    // The mode is set after the screen has opened, so the back button must read it when pressed.
    GameManager::Instance().CurrentGameMode = c.mode;
    ASSERT_TRUE(Click(kScreen + "BackButton"));
    // The first press settles where to go. Two further calls, one of them for the opposite
    // direction, must not change that.
    Screen()->BackButton();
    Screen()->NextButton();  // the latch holds
    EXPECT_TRUE(RunUntilScene(c.scene, 2.0f));
    // One more second shows that no second scene change was waiting behind the first.
    RunSeconds(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
  }
}

// The kit's characters and the arena's table skins are bought apart, though the character
// Boulder and table skin 2 (and Gecko and skin 3) share an index.
TEST_F(PlayerSelectionSceneTest, ACharacterAndATableSkinOfTheSameIndexAreBoughtApart) {
  const int boulder = 2, gecko = 3;
  Open([](SaveData& d) { d.Coins = 5000; });
  ShowCharacter(boulder);
  ASSERT_TRUE(Click(kBuy));
  ASSERT_TRUE(Playable());

  OpenTheArenaMenu();
  EXPECT_NE(TableForSale(boulder), nullptr) << "buying the character gave away the table skin";
  GameObject* skin = TableForSale(gecko);
  ASSERT_NE(skin, nullptr);
  // The skin's button is at hand as an object and not by path, so it is tapped with a pointer
  // going down and up at the same point, the middle of its rectangle.
  const Vector2 at = RectTransform::ScreenRectOf(skin->transform()).center();
  Input::InjectPointer({PointerEvent::Down, 0, at});
  Input::InjectPointer({PointerEvent::Up, 0, at});
  RunFrames(2);
  // Null now means the skin is no longer for sale, as the same lookup found its button before the
  // tap.
  ASSERT_EQ(TableForSale(gecko), nullptr);

  Load("PlayerSelection");
  ShowCharacter(boulder);
  EXPECT_TRUE(Playable());
  ShowCharacter(gecko);
  EXPECT_FALSE(Playable()) << "buying the table skin gave away the character";
  EXPECT_TRUE(Shown(kBuy));
  const SaveData stored = StoredRecord();
  // Two separate lists: index 2 is set only among the characters and index 3 only among the skins,
  // while index 0 is open in both.
  EXPECT_EQ(stored.isCharacterUnlocked, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(stored.isPlayerUnlocked, (std::vector<bool>{true, false, false, true, false}));
}

// An older build kept one list for both: the save it left (Boulder bought as a character,
// skin 3 bought in the arena) keeps everything it held, on both screens.
TEST_F(PlayerSelectionSceneTest, AnOlderBuildsSharedListKeepsEveryCharacterAndSkinItHeld) {
  // The files must be in place before the first load. Open isn't used here, because it would store
  // a new save.
  PlaceOlderBuildFiles(dataDir);
  Load("PlayerSelection");
  EXPECT_EQ(Label(kScreen + "CoinPanel/Coins"), "360");
  for (int owned : {2, 3}) {
    ShowCharacter(owned);
    EXPECT_TRUE(Playable()) << owned;
  }
  OpenTheArenaMenu();
  EXPECT_EQ(TableForSale(2), nullptr);
  EXPECT_EQ(TableForSale(3), nullptr);
  // Skin 1 was in nobody's possession, so carrying the old list over must not open everything.
  EXPECT_NE(TableForSale(1), nullptr);
}

}  // namespace

// Phones held either way and a tablet: the card, PLAY, the arrows and back all on screen,
// none lying over another, and the card clear of the model.
TEST_F(PlayerSelectionSceneTest, TheCardPlayAndArrowsSitApartOnTallAndWideScreens) {
  auto apart = [](const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1200, 1600}, Vector2{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Input::SetScreenSize(size);
    Load("PlayerSelection");
    RunFrames(2);
    std::vector<Rect> controls;
    // The card has to stay first, since the pedestal check below reads it as controls[0].
    for (const char* part : {"Card", "PlayButton", "PreviousPlayer", "NextPlayer", "BackButton", "Title", "Subtitle"}) {
      controls.push_back(RectTransform::ScreenRectOf(GameObject::Find(kScreen + part)->transform()));
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Rect& r = controls[i];
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y) << i;
      // Starting at i + 1 compares each pair once and never a part with itself: seven parts make
      // 21 pairs.
      for (std::size_t j = i + 1; j < controls.size(); ++j) EXPECT_TRUE(apart(r, controls[j])) << i << " and " << j;
    }
    // Held upright, the card leaves the pedestal's face in view, whatever the screen's shape.
    if (size.y > size.x) {
      // Applies to 540 x 960 and 1200 x 1600. The point lies 1.52 units towards negative z from
      // the pedestal's centre, and it must project to a y no greater than the one where the card
      // begins.
      const Vector3 faceFront = GameObject::Find("Pedestal")->transform()->position() + Vector3{0, 0, -1.52f};
      EXPECT_LE(Camera::main()->WorldToScreenPoint(faceFront).y, controls[0].y);
    }
  }
  Input::SetScreenSize({540, 960});
}
