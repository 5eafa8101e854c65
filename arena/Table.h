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

// What a row of selection buttons shows of the progress record; the row redraws when any
// of it changes (coins paid or spent, an item bought, the record reset).
struct RowState {
  int coins = -1;
  std::vector<bool> unlocked;
  int chosen = -1;
  bool operator==(const RowState&) const = default;
};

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

  // Redraws `row` from the record when it changed since `seen`; `tables` picks the table
  // row's list and choice, otherwise the tops'. A fresh record (after a reset) gets its
  // list padded to `count` first.
  static void FollowRecord(const std::vector<Ref<Table>>& row, RowState& seen, bool tables, int count);
  // Price, buy button and highlight as the record has them now.
  void Redraw();

 private:
  bool IsTableButton() const;
  bool IsUnlocked() const;
  void Unlock();
  int StoredChoice() const;
  void ApplyChoice();
  void ResetAllOfKind();
  void SetPriceButtonUsable(bool usable);
};
