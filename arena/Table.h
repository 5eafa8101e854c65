#pragma once
// One selection button of the top or table menu: icon, price, a buy button for locked
// items, and the highlight of the chosen one.
#include <vector>

#include "arena/TableProperties.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class Button;
class Image;
class PlayerSelector;
class TableSelector;
class Text;

class Table : public Behaviour {
 public:
  Ref<Text> PriceText;
  Ref<Image> TableIcon;
  Ref<GameObject> PriceButton;
  int TableIndex = 0;
  Ref<GameObject> HighlightState;
  Ref<Button> TableButton;
  TableProperties Property;
  Ref<TableSelector> selector;
  Ref<PlayerSelector> selector2;

  void OnEnable() override;

  void SetProperties(const TableProperties& prop, int index, TableSelector* ts, PlayerSelector* ps);
  void CheckPrice();
  void ResetButton();
  void SelectTable();
  void PurchaseTable();

  // An unlock list made to hold one flag per item: the first item unlocked on a fresh
  // list, missing entries locked, stored entries kept.
  static void PadUnlockList(std::vector<bool>& flags, int count);

 private:
  bool IsTableButton() const;
  bool IsUnlocked() const;
  void Unlock();
  int StoredChoice() const;
  void ApplyChoice();
  void ResetAllOfKind();
  void SetPriceButtonUsable(bool usable);
};
