#pragma once
// The kit's coin store: one object for the whole run that fills its item buttons from its
// list, opens and closes its panel (optionally with game time stopped), asks the player to
// confirm a purchase and charges the coins. What an item gives is kept in the progress
// record as a count the game draws from.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enumerations.h"
#include "core/LocalizedText.h"
#include "platform/engine/Behaviour.h"

class Button;
class GameObject;
class Text;
class Texture;

class TMK_StoreManager : public Behaviour {
 public:
  struct VirtualItem {
    std::string Name;  // a text key
    std::string Identifier;
    CurrencyTypes Currency = CurrencyTypes::Coins;
    int Price = 0;
    std::shared_ptr<Texture> Icon;
    // Has the children "Name" (text), "Price" (text) and "Icon" (image), and may have
    // "Owned" (text), how many the player holds, and "PriceTag" (image), greyed while the
    // balance does not cover the price.
    Ref<Button> ItemButton;
  };

  static constexpr const char* kPurchaseLabel = "Purchase";
  static constexpr const char* kCancelLabel = "Cancel";

  // The one live store; empty until one is created.
  static inline Ref<TMK_StoreManager> Instance;

  std::vector<VirtualItem> VirtualItems;
  Ref<GameObject> StorePanel;
  Ref<Text> Coins;
  // The confirmation dialog and its question.
  Ref<GameObject> PurchasePrompt;
  Ref<Text> PromptText;
  // Says why a tapped item cannot be bought; blank otherwise.
  Ref<Text> Notice;
  int tempID = 0;
  std::string tempIdentifer;
  CurrencyTypes tempCurrency = CurrencyTypes::Coins;

  void Awake() override;

  void OpenStore(bool StopTime);
  void CloseStore();
  bool IsOpen() const;
  // Opened with game time stopped.
  bool StopsTime() const { return stopsTime_; }
  // The back key while the store shows: cancels an open confirmation, else closes the
  // store. False when there is no open store, so the screen's own back applies.
  static bool CloseIfOpen();
  void QueuePurchaseVirtualItem(int id);
  void ShowItemPurchasePrompt(const std::string& itemName, const std::string& itemPrice, const std::string& identifier,
                              CurrencyTypes currency);
  void ConfirmItemPurchase(const std::string& _buttonPressed);
  void PurchaseVirtualItem();
  static bool CurrencyCheck(int amount, CurrencyTypes currency);
  // The balance label, how many of each item the player holds, and which prices it covers.
  void UpdateCoins();
  void ButtonPressed();

  // The confirmation's question for an item.
  static Words PromptQuestion(const std::string& itemName, const std::string& itemPrice, CurrencyTypes currency);
  // Why an item priced in this currency cannot be bought now.
  static Words RefusalNotice(CurrencyTypes currency);
  // How many of an item the player has bought and not used yet.
  static int OwnedCount(std::string_view identifier);
  // Uses one bought item; false when there is none left.
  static bool UseItem(std::string_view identifier);

 private:
  void InitializeStore();
  void SetPromptShown(bool shown);
  void SetNotice(const Words& text);

  bool stopsTime_ = false;
};
