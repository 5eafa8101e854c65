#include "arena/PlayerSelector.h"

#include "arena/CameraFollow.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Collision.h"
#include "arena/Table.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"

void PlayerSelector::Start() {
  TMKSettings::SetTotalTops(static_cast<int>(PlayerPrefabs.size()));
  if (SaveData::Instance) Table::PadUnlockList(SaveData::Instance->isTopUnlocked, static_cast<int>(PlayerPrefabs.size()));
  TMK_SaveLoad::SaveProgress();
  TopButtons.clear();
  for (std::size_t i = 0; i < PlayerPrefabs.size(); ++i) {
    GameObject* button = TopPrefab ? TopPrefab() : nullptr;
    if (!button) continue;
    button->transform()->SetParent(TopParent.get(), false);
    button->transform()->SetLocalScale(Vector3::one());
    auto* table = button->GetComponent<Table>();
    if (!table) continue;
    TopButtons.emplace_back(table);
    table->SetProperties(i < Tops.size() ? Tops[i] : TableProperties{}, static_cast<int>(i), nullptr, this);
  }
  StartCoroutine(ShowStoredTop());
}

Coroutine PlayerSelector::ShowStoredTop() {
  co_await WaitForSeconds{kShowStoredTopDelay};
  SetPlayerTop(SaveData::Instance ? SaveData::Instance->CurrentTop : 0);
}

void PlayerSelector::SetPlayerTop(int index) {
  for (const Ref<GameObject>& top : PlayerPrefabs) {
    if (top) top->SetActive(false);
  }
  // A stored choice beyond the list (fewer tops than when it was saved) falls back to the first.
  if (index < 0 || index >= static_cast<int>(PlayerPrefabs.size())) index = 0;
  if (index < static_cast<int>(PlayerPrefabs.size()) && PlayerPrefabs[static_cast<std::size_t>(index)]) {
    CurrentPlayer = PlayerPrefabs[static_cast<std::size_t>(index)];
    CurrentPlayer->SetActive(true);
  }
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->ButtonPressedSFX();
}

void PlayerSelector::ResetHighlightTop() {
  for (const Ref<Table>& button : TopButtons) {
    if (button) button->ResetButton();
  }
}

void PlayerSelector::InitializePlayer() {
  SendMsgAndroidUtil::Instance()->ClickSelectBtn("StartGameBtn");
  if (!CurrentPlayer) return;
  if (RB_AIManager* manager = RB_AIManager::Instance()) {
    if (auto* top = CurrentPlayer->GetComponent<RB_Collision>()) manager->AddToAI(top);
  }
  if (GameObject* camera = GameObject::FindWithTag("MainCamera")) {
    if (auto* rig = camera->GetComponentInParent<CameraFollow>()) rig->Target = CurrentPlayer->transform();
  }
}
