/*
 * Runs one button of a selection row, for table skins or for tops. Which of the two is decided by
 * selector being set, and that picks the unlock list and the stored choice the other methods read
 * and write. SetProperties must come first, since it hands over the selectors, index and price.
 * After that FollowRecord compares the record with what the row last showed and redraws on a
 * change, while SelectTable and PurchaseTable write to the record and save it.
 */
#include "arena/Table.h"

#include "arena/PlayerSelector.h"
#include "arena/RB_AIManager.h"
#include "arena/TableSelector.h"
#include "core/MenuRefreshLink.h"
#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "core/UnlockList.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
int Coins() { return SaveData::Instance ? SaveData::Instance->Coins : 0; }
}  // namespace

void Table::FollowRecord(const std::vector<Ref<Table>>& row, RowState& seen, bool tables, int count) {
  SaveData* record = SaveData::Instance.get();
  if (!record) return;
  std::vector<bool>& flags = tables ? record->isPlayerUnlocked : record->isTopUnlocked;
  // Padded before the snapshot is taken, so that the longer list is what gets compared and
  // remembered.
  if (static_cast<int>(flags.size()) < count) PadUnlockList(flags, count);
  RowState now{record->Coins, flags, tables ? record->CurrentPlayer : record->CurrentTop};
  if (now == seen) return;
  seen = std::move(now);
  for (const Ref<Table>& button : row) {
    if (button) button->Redraw();
  }
}

void Table::Redraw() {
  CheckPrice();
  if (HighlightState) HighlightState->SetActive(TableIndex == StoredChoice());
}

bool Table::IsTableButton() const { return static_cast<bool>(selector); }

void Table::OnEnable() {
  // Before SetProperties the price is still its default 0, which CheckPrice would show as free.
  if (selector || selector2) CheckPrice();
}

bool Table::IsUnlocked() const {
  if (!SaveData::Instance) return false;
  const std::vector<bool>& flags =
      IsTableButton() ? SaveData::Instance->isPlayerUnlocked : SaveData::Instance->isTopUnlocked;
  return TableIndex >= 0 && TableIndex < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(TableIndex)];
}

void Table::Unlock() {
  if (!SaveData::Instance || TableIndex < 0) return;
  std::vector<bool>& flags = IsTableButton() ? SaveData::Instance->isPlayerUnlocked : SaveData::Instance->isTopUnlocked;
  // A list shorter than the index grows with locked items: index 4 in a list of 2 makes it 5 long,
  // with 2 and 3 locked.
  if (TableIndex >= static_cast<int>(flags.size())) flags.resize(static_cast<std::size_t>(TableIndex) + 1, false);
  flags[static_cast<std::size_t>(TableIndex)] = true;
}

int Table::StoredChoice() const {
  if (!SaveData::Instance) return 0;
  return IsTableButton() ? SaveData::Instance->CurrentPlayer : SaveData::Instance->CurrentTop;
}

void Table::ApplyChoice() {
  if (selector) {
    selector->SetPlayerTable(TableIndex);
  } else if (selector2) {
    selector2->SetPlayerTop(TableIndex);
  }
}

void Table::ResetAllOfKind() {
  if (selector) {
    selector->ResetHighlight();
  } else if (selector2) {
    selector2->ResetHighlightTop();
  }
}

void Table::SetPriceButtonUsable(bool usable) {
  if (!PriceButton) return;
  if (auto* buy = PriceButton->GetComponent<Button>()) buy->interactable = usable;
}

void Table::SetProperties(const TableProperties& prop, int index, TableSelector* ts, PlayerSelector* ps) {
  selector = ts;
  selector2 = ps;
  TableIndex = index;
  Property.Image = prop.Image;
  Property.Price = prop.Price;
  if (PriceText) PriceText->text = std::to_string(Property.Price);
  if (TableIcon) TableIcon->sprite = Property.Image;
  // StoredChoice asks which kind the button is, so the selectors have to be set before it runs.
  if (index == StoredChoice()) {
    if (HighlightState) HighlightState->SetActive(true);
    ApplyChoice();
  } else if (HighlightState) {
    HighlightState->SetActive(false);
  }
  CheckPrice();
}

void Table::CheckPrice() {
  bool free = IsUnlocked() || Property.Price == 0;
  if (PriceButton) PriceButton->SetActive(!free);
  // With 300 coins and a price of 500 the buy button shows but cannot be pressed, and the item
  // itself cannot be chosen.
  if (!free) SetPriceButtonUsable(Coins() >= Property.Price);
  if (TableButton) TableButton->interactable = free;
}

void Table::ResetButton() {
  if (HighlightState) HighlightState->SetActive(false);
  SetPriceButtonUsable(Coins() >= Property.Price);
}

void Table::SelectTable() {
  // The reset comes first so that it cannot clear the highlight this button gets below.
  ResetAllOfKind();
  ApplyChoice();
  if (SaveData::Instance) {
    (IsTableButton() ? SaveData::Instance->CurrentPlayer : SaveData::Instance->CurrentTop) = TableIndex;
  }
  if (HighlightState) HighlightState->SetActive(true);
  TMK_SaveLoad::SaveProgress();
}

void Table::PurchaseTable() {
  // A stale buy button (the balance changed under it) must not buy on credit.
  if (!SaveData::Instance || !SaveData::Instance->TrySpendCoins(Property.Price)) {
    CheckPrice();
    return;
  }
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->TablePurchasedSFX();
  if (TableButton) TableButton->interactable = true;
  if (PriceButton) PriceButton->SetActive(false);
  ResetAllOfKind();
  // Unlocked before SelectTable, which saves: that save then holds the spent coins, the new item
  // and the choice together.
  Unlock();
  SelectTable();
  if (auto* menu = FindObjectOfType<TMK_MainMenuBase>()) menu->SetCoins();
  TMK_SaveLoad::SaveProgress();
}
