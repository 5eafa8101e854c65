/*
 * Keeps the table's material wearing one of the skins in Tables. Start pads the unlock list,
 * saves, and puts on a random skin. Update then lets the button row follow the save record and,
 * once InitializeTable has filled the row, brings back the stored choice whenever the material
 * shows another texture. The index into Tables names a skin throughout, in the record as well as
 * in the buttons.
 */
#include "arena/TableSelector.h"

#include "arena/Table.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "core/UnlockList.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"

void TableSelector::Start() {
  TMKSettings::SetTotalPlayers(static_cast<int>(Tables.size()));
  if (SaveData::Instance) PadUnlockList(SaveData::Instance->isPlayerUnlocked, static_cast<int>(Tables.size()));
  TMK_SaveLoad::SaveProgress();
  if (!Tables.empty()) SetPlayerTable(Random::Range(0, static_cast<int>(Tables.size())));
}

void TableSelector::Update() {
  Table::FollowRecord(TableButtons, shown_, true, static_cast<int>(Tables.size()));
  // Once the row is up, the table wears the stored skin (a reset takes a bought one away).
  if (TableButtons.empty() || !SaveData::Instance || !TableMaterial) return;
  // A stored index outside Tables leaves the skin as it is, and a matching texture is not assigned
  // again.
  int stored = SaveData::Instance->CurrentPlayer;
  if (stored >= 0 && stored < static_cast<int>(Tables.size()) &&
      TableMaterial->mainTexture != Tables[static_cast<std::size_t>(stored)].TableTexture) {
    SetPlayerTable(stored);
  }
}

void TableSelector::InitializeTable() {
  TableButtons.clear();
  for (std::size_t i = 0; i < Tables.size(); ++i) {
    GameObject* button = TablePrefab ? TablePrefab() : nullptr;
    if (!button) continue;
    button->transform()->SetParent(TableParent.get(), false);
    button->transform()->SetLocalScale(Vector3::one());
    auto* table = button->GetComponent<Table>();
    if (!table) continue;
    // Skipped entries leave no gap, so a position here can fall behind the index in Tables; the
    // button is therefore told its own index.
    TableButtons.emplace_back(table);
    table->SetProperties(Tables[i], static_cast<int>(i), this, nullptr);
  }
}

void TableSelector::SetPlayerTable(int index) {
  if (index < 0 || index >= static_cast<int>(Tables.size()) || !TableMaterial) return;
  TableMaterial->mainTexture = Tables[static_cast<std::size_t>(index)].TableTexture;
}

void TableSelector::ResetHighlight() {
  for (const Ref<Table>& button : TableButtons) {
    if (button) button->ResetButton();
  }
}
