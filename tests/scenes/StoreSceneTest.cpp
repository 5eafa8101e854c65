// The coin store as a player meets it: placed by the real scenes, driven by tapping its
// cards and the confirmation's buttons, with the progress record on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameText.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

const std::string kCard = "Store/StorePanel/Card/";
const std::string kPrompt = "Store/StorePanel/PurchasePrompt";

class StoreSceneTest : public ScreensFixture {
 protected:
  // The loading screen places the store like every scene; it stays put for a while.
  void Open(int coins, bool stopTime = false) {
    StoreProgress([coins](SaveData& d) { d.Coins = coins; });
    Load("LoadingScreen");
    ASSERT_TRUE(TMK_StoreManager::Instance);
    TMK_StoreManager::Instance->OpenStore(stopTime);
    RunFrames(1);
  }
  static TMK_StoreManager& Store() { return *TMK_StoreManager::Instance; }
  static std::string Label(const std::string& path) { return GameObject::Find(path)->GetComponent<Text>()->text; }
  void Buy(int item) {
    ASSERT_TRUE(Click(kCard + "Item" + std::to_string(item)));
    ASSERT_TRUE(Shown(kPrompt));
    ASSERT_TRUE(Click(kPrompt + "/Card/PurchaseButton"));
  }
};

TEST_F(StoreSceneTest, CardsShowTheConfiguredItemsAndThePanelStartsHidden) {
  StoreProgress([](SaveData& d) { d.Coins = 42; });
  Load("LoadingScreen");
  EXPECT_FALSE(Shown("Store/StorePanel"));
  TMK_StoreManager& store = Store();
  ASSERT_GE(store.VirtualItems.size(), 4u);
  EXPECT_EQ(store.VirtualItems[0].Identifier, "onehundred_bullets");
  EXPECT_EQ(GameText::Get(store.VirtualItems[0].Name), "One Hundred Bullets");
  bool anyOther = false;
  for (std::size_t i = 0; i < store.VirtualItems.size(); ++i) {
    const auto& item = store.VirtualItems[i];
    const std::string card = "Store/StorePanel/Card/Item" + std::to_string(i) + "/";
    store.OpenStore(false);
    EXPECT_EQ(Label(card + "Name"), GameText::Get(item.Name));
    EXPECT_EQ(Label(card + "Price"), std::to_string(item.Price));
    EXPECT_NE(item.Icon, nullptr);
    anyOther = anyOther || item.Currency == CurrencyTypes::Other;
  }
  EXPECT_TRUE(anyOther);
  // The balance label catches up two seconds after the store is created.
  SaveData::Instance->Coins = 77;
  RunSeconds(2.1f);
  EXPECT_EQ(Label(kCard + "CoinPanel/Coins"), "77");
}

TEST_F(StoreSceneTest, AnItemPricedAtTheWholeBalanceLeavesZeroAndStaysPending) {
  Open(150);
  Log::Capture log;
  ASSERT_TRUE(Click(kCard + "Item0"));
  ASSERT_TRUE(Shown(kPrompt));
  EXPECT_EQ(Label(kPrompt + "/Card/Question"), "Do you want to buy One Hundred Bullets for 150 Coins?");
  EXPECT_EQ(Label(kPrompt + "/Card/PurchaseButton/Label"), "BUY");
  EXPECT_EQ(Label(kPrompt + "/Card/CancelButton/Label"), "CANCEL");
  ASSERT_TRUE(Click(kPrompt + "/Card/PurchaseButton"));
  EXPECT_FALSE(Shown(kPrompt));
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(StoredRecord().Coins, 0);
  EXPECT_EQ(Label(kCard + "CoinPanel/Coins"), "0");
  EXPECT_TRUE(log.Contains(Log::Level::Info, "One Hundred Bullets"));
  EXPECT_EQ(TMK_StoreManager::OwnedCount("onehundred_bullets"), 1);
  EXPECT_EQ(Label(kCard + "Item0/Owned"), "x1");
  EXPECT_EQ(Store().tempIdentifer, "onehundred_bullets");  // only Cancel clears it
  EXPECT_TRUE(TMK_StoreManager::UseItem("onehundred_bullets"));
  EXPECT_FALSE(TMK_StoreManager::UseItem("onehundred_bullets"));
}

TEST_F(StoreSceneTest, TapsThatCannotBuyOnlySayWhyAndChangeNothing) {
  Open(110);
  const int otherItem = 3, dearItem = 2;  // priced in Other; 120 coins
  ASSERT_EQ(Store().VirtualItems[otherItem].Currency, CurrencyTypes::Other);
  ASSERT_GT(Store().VirtualItems[dearItem].Price, 110);
  EXPECT_EQ(Label(kCard + "Notice"), "");
  const std::pair<int, const char*> refusals[] = {{otherItem, "Gem shop only"}, {dearItem, "Not enough coins"}};
  for (const auto& [item, notice] : refusals) {
    ASSERT_TRUE(Click(kCard + "Item" + std::to_string(item)));
    EXPECT_FALSE(Shown(kPrompt));
    EXPECT_TRUE(Store().tempIdentifer.empty());
    EXPECT_EQ(Label(kCard + "Notice"), notice) << item;
  }
  // An item the balance covers clears the notice and asks as usual; so does reopening.
  ASSERT_TRUE(Click(kCard + "Item1"));
  EXPECT_TRUE(Shown(kPrompt));
  EXPECT_EQ(Label(kCard + "Notice"), "");
  ASSERT_TRUE(Click(kPrompt + "/Card/CancelButton"));
  ASSERT_TRUE(Click(kCard + "Item" + std::to_string(dearItem)));
  Store().CloseStore();
  Store().OpenStore(false);
  EXPECT_EQ(Label(kCard + "Notice"), "");
  EXPECT_FALSE(TMK_StoreManager::CurrencyCheck(0, CurrencyTypes::Other));
  // Prices the balance does not cover are greyed; the covered one is not.
  auto tag = [](int item) {
    return GameObject::Find(kCard + "Item" + std::to_string(item) + "/PriceTag")->GetComponent<Image>()->color;
  };
  EXPECT_EQ(tag(1), Color::white());
  for (int item : {0, dearItem, otherItem}) EXPECT_NE(tag(item), Color::white()) << item;
  // No pending purchase: answering does nothing.
  Store().ConfirmItemPurchase("Purchase");
  EXPECT_EQ(SaveData::Instance->Coins, 110);
}

TEST_F(StoreSceneTest, TwoPurchasesInARowChargeTheirOwnPricesAndCancelClears) {
  Open(400);
  Buy(0);
  Buy(1);
  EXPECT_EQ(SaveData::Instance->Coins, 400 - 150 - 100);
  EXPECT_EQ(StoredRecord().Coins, 150);

  ASSERT_TRUE(Click(kCard + "Item2"));
  Store().ConfirmItemPurchase("Maybe");  // not an answer: the question stays
  EXPECT_TRUE(Shown(kPrompt));
  ASSERT_TRUE(Click(kPrompt + "/Card/CancelButton"));
  EXPECT_FALSE(Shown(kPrompt));
  EXPECT_EQ(Store().tempID, 0);
  EXPECT_TRUE(Store().tempIdentifer.empty());
  EXPECT_EQ(SaveData::Instance->Coins, 150);
}

TEST_F(StoreSceneTest, ThePurchaseChecksTheBalanceAgainWhenItIsMade) {
  Open(150);
  ASSERT_TRUE(Click(kCard + "Item0"));
  ASSERT_TRUE(Shown(kPrompt));
  // Coins spent elsewhere while the question was open.
  SaveData::Instance->Coins = 100;
  ASSERT_TRUE(Click(kPrompt + "/Card/PurchaseButton"));
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  EXPECT_EQ(TMK_StoreManager::OwnedCount("onehundred_bullets"), 0);
  // A pending purchase answered again after the balance ran out never goes below zero.
  SaveData::Instance->Coins = 150;
  Store().ConfirmItemPurchase("Purchase");
  Store().ConfirmItemPurchase("Purchase");
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(TMK_StoreManager::OwnedCount("onehundred_bullets"), 1);
}

TEST_F(StoreSceneTest, ClosingAlwaysLeavesTheTimeScaleAtOne) {
  Open(0, true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(Click(kCard + "CloseButton"));
  EXPECT_FALSE(Shown("Store/StorePanel"));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  Time::SetTimeScale(0.5f);
  Store().OpenStore(false);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  RunFrames(1);
  ASSERT_TRUE(Click(kCard + "BackButton"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(StoreSceneTest, TheBackKeyCancelsTheQuestionThenClosesTheStore) {
  Open(400);
  ASSERT_TRUE(Click(kCard + "Item0"));
  EXPECT_TRUE(TMK_StoreManager::CloseIfOpen());
  EXPECT_FALSE(Shown(kPrompt));
  EXPECT_TRUE(Shown("Store/StorePanel"));
  EXPECT_TRUE(Store().tempIdentifer.empty());
  EXPECT_TRUE(TMK_StoreManager::CloseIfOpen());
  EXPECT_FALSE(Shown("Store/StorePanel"));
  EXPECT_FALSE(TMK_StoreManager::CloseIfOpen());
  EXPECT_EQ(SaveData::Instance->Coins, 400);
}

TEST_F(StoreSceneTest, TheFirstStoreOutlivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  Load("LoadingScreen");
  TMK_StoreManager* first = TMK_StoreManager::Instance.get();
  ASSERT_NE(first, nullptr);
  first->VirtualItems[0].Price = 1;  // changes to the live store persist; a copy's would not
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunFrames(2);
  EXPECT_EQ(TMK_StoreManager::Instance.get(), first);
  EXPECT_EQ(World::Get().FindObjectsOfType<TMK_StoreManager>(true).size(), 1u);
  EXPECT_EQ(TMK_StoreManager::Instance->VirtualItems[0].Price, 1);
}

}  // namespace

// Held either way, on a phone or a tablet, the whole store card is on screen: its close and
// back buttons can be reached, and the item cards lie side by side, whole. Held wide, the
// four stand in one row at full size, so their captions stay readable on a phone.
TEST_F(StoreSceneTest, TheWholeCardIsOnScreenTallOrWide) {
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1200, 1600}, Vector2{1920, 1080},
                       Vector2{1200, 1000}, Vector2{1280, 800}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Input::SetScreenSize(size);
    Open(0);
    RunFrames(2);
    auto onScreen = [&](const Rect& r) {
      return r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y;
    };
    for (const std::string& part : {std::string("Heading"), std::string("CloseButton"), std::string("BackButton")}) {
      EXPECT_TRUE(onScreen(RectTransform::ScreenRectOf(GameObject::Find(kCard + part)->transform()))) << part;
    }
    std::vector<Rect> items;
    for (int i = 0; i < 4; ++i) {
      items.push_back(RectTransform::ScreenRectOf(GameObject::Find(kCard + "Item" + std::to_string(i))->transform()));
      EXPECT_TRUE(onScreen(items.back())) << "item " << i;
    }
    for (std::size_t a = 0; a < items.size(); ++a) {
      for (std::size_t b = a + 1; b < items.size(); ++b) {
        const Rect& p = items[a];
        const Rect& q = items[b];
        EXPECT_TRUE(p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y)
            << "items " << a << " and " << b << " overlap";
      }
    }
    const bool wide = size.x > size.y;
    EXPECT_EQ(items[0].y == items[3].y, wide) << "one row when wide, two when tall";
    if (size == Vector2{960, 540}) {
      EXPECT_GE(items[0].width, 200) << "full-size cards on a phone held wide";
    }
    Store().CloseStore();
  }
  Input::SetScreenSize({540, 960});
}
