/*
 * Runs a persistent store panel where items are bought with coins from the saved record. A tap on
 * an item goes through QueuePurchaseVirtualItem, which either shows a refusal or stores the choice
 * in the temp fields and opens the prompt; ConfirmItemPurchase then cancels or hands over to
 * PurchaseVirtualItem. The temp fields carry the choice between those steps, so they must be set
 * before the prompt is answered. UpdateCoins redraws the balance, owned counts and price tags from
 * the record.
 */
#include "kit/TMK_StoreManager.h"

#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "kit/KitFlow.h"
#include "kit/LevelPace.h"
#include "kit/StoreCatalogue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingletonCopy.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kBalanceRefreshDelay = 2.0f;

// Gives null when the button has no child of that name, so callers test the result and a button
// may leave out parts such as the icon or price tag.
template <class T>
T* ChildComponent(Button* button, const char* name) {
  Transform* child = button->transform()->Find(name);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void TMK_StoreManager::Awake() {
  // A later copy must not go on, or it would set up the store and add its own click listeners to
  // the buttons.
  if (!KeepFirstCopy(Instance, this)) return;
  DontDestroyOnLoad(gameObject());
  InitializeStore();
  Invoke(&TMK_StoreManager::UpdateCoins, "UpdateCoins", kBalanceRefreshDelay);
}

void TMK_StoreManager::InitializeStore() {
  if (StorePanel) StorePanel->SetActive(false);
  for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
    const VirtualItem& item = VirtualItems[i];
    Button* button = item.ItemButton.get();
    if (!button) continue;
    if (Text* name = ChildComponent<Text>(button, "Name")) LocalizedText::Show(name, Say(item.Name));
    if (Text* price = ChildComponent<Text>(button, "Price")) price->text = std::to_string(item.Price);
    if (Image* icon = ChildComponent<Image>(button, "Icon")) icon->sprite = item.Icon;
    // The listener can outlive the store, so it holds a Ref and tests it on each click. The index
    // is copied, which means VirtualItems must keep its order once the buttons are wired.
    Ref<TMK_StoreManager> self = this;
    button->onClick.AddListener([self, id = static_cast<int>(i)] {
      if (self) self->QueuePurchaseVirtualItem(id);
    });
  }
}

// Clears the prompt and notice left from the last visit before the panel appears, and refreshes
// the balance, which may have changed while the store was closed.
void TMK_StoreManager::OpenStore(bool StopTime) {
  UpdateCoins();
  SetPromptShown(false);
  SetNotice(AsIs(""));
  if (StorePanel) StorePanel->SetActive(true);
  ButtonPressed();
  stopsTime_ = StopTime;
  if (StopTime) LevelPace::Follow();
}

void TMK_StoreManager::CloseStore() {
  UpdateCoins();
  if (StorePanel) StorePanel->SetActive(false);
  stopsTime_ = false;
  // Back to full speed, unless the level it was opened over is still paused.
  LevelPace::Follow();
  ButtonPressed();
}

bool TMK_StoreManager::IsOpen() const { return StorePanel && StorePanel->activeSelf(); }

// Closes one layer for each back press: an open prompt is cancelled first, and the next press
// closes the store. True tells the caller that the press has been used.
bool TMK_StoreManager::CloseIfOpen() {
  TMK_StoreManager* store = Instance.get();
  if (!store || !store->IsOpen()) return false;
  if (store->PurchasePrompt && store->PurchasePrompt->activeSelf()) {
    store->ConfirmItemPurchase(kCancelLabel);
  } else {
    store->CloseStore();
  }
  return true;
}

void TMK_StoreManager::QueuePurchaseVirtualItem(int id) {
  if (id < 0 || id >= static_cast<int>(VirtualItems.size())) return;
  const VirtualItem& item = VirtualItems[static_cast<std::size_t>(id)];
  // A tap that cannot buy says why, so it never looks like a dead button.
  if (!CurrencyCheck(item.Price, item.Currency)) {
    SetNotice(RefusalNotice(item.Currency));
    ButtonPressed();
    return;
  }
  SetNotice(AsIs(""));
  tempID = id;
  ShowItemPurchasePrompt(item.Name, std::to_string(item.Price), item.Identifier, item.Currency);
}

// Remembers the currency and identifier for the purchase step. The price text is only for display;
// PurchaseVirtualItem reads the price from the list again through tempID, which the caller sets
// beforehand.
void TMK_StoreManager::ShowItemPurchasePrompt(const std::string& itemName, const std::string& itemPrice,
                                              const std::string& identifier, CurrencyTypes currency) {
  tempCurrency = currency;
  tempIdentifer = identifier;
  if (PromptText) LocalizedText::Show(PromptText.get(), PromptQuestion(itemName, itemPrice, currency));
  SetPromptShown(true);
}

Words TMK_StoreManager::PromptQuestion(const std::string& itemName, const std::string& itemPrice,
                                       CurrencyTypes currency) {
  return Say("store.prompt.question",
             {Say(itemName), AsIs(itemPrice),
              Say(currency == CurrencyTypes::Coins ? "store.currency.coins" : "store.currency.gems")});
}

Words TMK_StoreManager::RefusalNotice(CurrencyTypes currency) {
  return Say(currency == CurrencyTypes::Coins ? "store.notEnoughCoins" : "store.gemShopOnly");
}

// A label other than these two changes nothing and leaves the prompt up. Cancelling empties the
// identifier, and that is what blocks a later purchase, since a tempID of 0 is still a valid item.
void TMK_StoreManager::ConfirmItemPurchase(const std::string& _buttonPressed) {
  if (_buttonPressed == kPurchaseLabel) {
    SetPromptShown(false);
    PurchaseVirtualItem();
  } else if (_buttonPressed == kCancelLabel) {
    SetPromptShown(false);
    tempID = 0;
    tempIdentifer.clear();
  }
}

void TMK_StoreManager::PurchaseVirtualItem() {
  if (tempIdentifer.empty() || tempID < 0 || tempID >= static_cast<int>(VirtualItems.size())) return;
  const VirtualItem& item = VirtualItems[static_cast<std::size_t>(tempID)];
  // The balance may have changed since the item was tapped (another screen spent coins):
  // check it again, so a purchase never takes the balance below zero.
  if (tempCurrency != CurrencyTypes::Coins || !SaveData::Instance) return;
  // Coins are taken before the item is added, so a refusal leaves the record unchanged. Saving
  // waits until both are done, so the stored progress holds the payment and the item together.
  if (!SaveData::Instance->TrySpendCoins(item.Price)) return;
  if (tempIdentifer == StoreCatalogue::kBullets) Log::Info("One Hundred Bullets");
  SaveData::Instance->AddItem(tempIdentifer);
  KitFlow::PlaySound(SoundType::VirtualItemPurchased);
  TMK_SaveLoad::SaveProgress();
  UpdateCoins();
}

bool TMK_StoreManager::CurrencyCheck(int amount, CurrencyTypes currency) {
  return currency == CurrencyTypes::Coins && SaveData::Instance && SaveData::Instance->Coins >= amount;
}

// Works with the panel hidden as well, as the delayed call from Awake needs. Three owned items
// read as x3, and none leaves the label blank.
void TMK_StoreManager::UpdateCoins() {
  if (Coins && SaveData::Instance) Coins->text = std::to_string(SaveData::Instance->Coins);
  for (const VirtualItem& item : VirtualItems) {
    Button* button = item.ItemButton.get();
    if (!button) continue;
    if (Text* owned = ChildComponent<Text>(button, "Owned")) {
      int count = OwnedCount(item.Identifier);
      owned->text = count > 0 ? "x" + std::to_string(count) : "";
    }
    // A price the balance does not cover is greyed, so a tap that does nothing is expected.
    if (Image* tag = ChildComponent<Image>(button, "PriceTag")) {
      tag->color = CurrencyCheck(item.Price, item.Currency) ? Color::white() : Color{0.55f, 0.55f, 0.62f, 1};
    }
  }
}

void TMK_StoreManager::ButtonPressed() { KitFlow::PlaySound(SoundType::ButtonPressed); }

void TMK_StoreManager::SetPromptShown(bool shown) {
  if (PurchasePrompt) PurchasePrompt->SetActive(shown);
}

void TMK_StoreManager::SetNotice(const Words& text) {
  if (Notice) LocalizedText::Show(Notice.get(), text);
}

int TMK_StoreManager::OwnedCount(std::string_view identifier) {
  return SaveData::Instance ? SaveData::Instance->ItemCount(std::string(identifier)) : 0;
}

// Saves only after the record has given the item up, so a used item does not come back on the next
// load. On false nothing was taken, and the caller must not grant the effect.
bool TMK_StoreManager::UseItem(std::string_view identifier) {
  if (!SaveData::Instance || !SaveData::Instance->TakeItem(std::string(identifier))) return false;
  TMK_SaveLoad::SaveProgress();
  return true;
}
