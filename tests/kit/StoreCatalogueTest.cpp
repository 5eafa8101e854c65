// The store's catalogue: what each item costs, and what buying it through the real store
// does to the progress record, item by item.
#include "kit/StoreCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "core/SaveData.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredRecord.h"
#include "tests/support/TestWorld.h"

namespace {

// Order is checked as well as content: the purchase cases below choose an item by its position in
// kItems, so moving an entry changes what they buy.
TEST(StoreCatalogue, SellsEachItemUnderItsOwnKeyAtItsPrice) {
  struct Expected {
    std::string_view identifier;
    CurrencyTypes currency;
    int price;
  };
  const Expected expected[] = {{"onehundred_bullets", CurrencyTypes::Coins, 150},
                               {"shield", CurrencyTypes::Coins, 100},
                               {"extra_time", CurrencyTypes::Coins, 120},
                               {"golden_top", CurrencyTypes::Other, 5}};
  // Stops the test on a length mismatch, since the loop reads kItems at each expected position and
  // a shorter catalogue would be read past its end.
  ASSERT_EQ(StoreCatalogue::kItems.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const StoreItem& item = StoreCatalogue::kItems[i];
    EXPECT_EQ(item.identifier, expected[i].identifier) << i;
    EXPECT_EQ(item.currency, expected[i].currency) << item.identifier;
    EXPECT_EQ(item.price, expected[i].price) << item.identifier;
  }
}

struct PurchaseCase {
  const char* name;
  // Position in kItems, and also the index given to the store, because SetUp fills VirtualItems in
  // the same order.
  std::size_t item;
  int balance;
  // What the tap leads to: a question, then one of the item and the price gone.
  bool bought;
  // Exact text left on the store's notice after the tap; empty when the question opens instead.
  const char* notice;
  friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

// The coin items are tried at exactly their price, which must be enough, and below it: 150 buys
// bullets and leaves 0, while 149 is refused and stays 149.
const PurchaseCase kPurchases[] = {
    {"bullets with coins to spare", 0, 400, true, ""},
    {"bullets for the whole balance", 0, 150, true, ""},
    {"bullets one coin short", 0, 149, false, "Not enough coins"},
    {"shield for the whole balance", 1, 100, true, ""},
    {"shield one coin short", 1, 99, false, "Not enough coins"},
    {"extra time for the whole balance", 2, 120, true, ""},
    {"extra time with no coins", 2, 0, false, "Not enough coins"},
    {"golden top whatever the balance", 3, 100000, false, "Gem shop only"},
};

class StorePurchaseTest : public TestWorld, public ::testing::WithParamInterface<PurchaseCase> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // A new record for each case, so no coins or items carry over from the one before.
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->Coins = GetParam().balance;
    World::AwakeBatch batch;
    store = GameObject::Create("Store")->AddComponent<TMK_StoreManager>();
    store->PurchasePrompt = GameObject::Create("PurchasePrompt");
    store->PurchasePrompt->SetActive(false);
    store->Notice = GameObject::Create("Notice")->AddComponent<Text>();
    for (const StoreItem& item : StoreCatalogue::kItems) {
      const std::string key(item.identifier);
      // The catalogue key serves as both of the first two fields, so OwnedCount can later be asked
      // by identifier.
      store->VirtualItems.push_back({key, key, item.currency, item.price, nullptr, {}});
    }
  }
  TMK_StoreManager* store = nullptr;
};

TEST_P(StorePurchaseTest, GrantsOneOfTheItemForItsPriceOrChangesNothing) {
  const PurchaseCase& c = GetParam();
  const StoreItem& item = StoreCatalogue::kItems[c.item];
  store->QueuePurchaseVirtualItem(static_cast<int>(c.item));
  EXPECT_EQ(store->PurchasePrompt->activeSelf(), c.bought);
  EXPECT_EQ(store->Notice->text, c.notice);
  // Confirming is tried after a refusal too: with no question open it must neither take coins nor
  // grant an item.
  store->ConfirmItemPurchase(TMK_StoreManager::kPurchaseLabel);

  const int coins = c.bought ? c.balance - item.price : c.balance;
  EXPECT_EQ(SaveData::Instance->Coins, coins);
  // Looks at the whole catalogue, so a purchase credited to the wrong item fails here.
  for (const StoreItem& other : StoreCatalogue::kItems) {
    const int held = c.bought && other.identifier == item.identifier ? 1 : 0;
    EXPECT_EQ(TMK_StoreManager::OwnedCount(other.identifier), held) << other.identifier;
  }
  // The stored record is compared only for purchases; a refusal has nothing new to find there.
  if (!c.bought) return;
  // Bought is saved at once, with the coins it cost.
  const SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Coins, coins);
  EXPECT_EQ(stored.ItemCount(std::string(item.identifier)), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorePurchaseTest, ::testing::ValuesIn(kPurchases), CaseName());

}  // namespace
