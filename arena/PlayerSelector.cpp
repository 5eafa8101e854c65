#include "arena/PlayerSelector.h"

#include "arena/CameraFollow.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Collision.h"
#include "arena/Table.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "core/UnlockList.h"

void PlayerSelector::Start() {
  TMKSettings::SetTotalTops(static_cast<int>(PlayerPrefabs.size()));
  if (SaveData::Instance) PadUnlockList(SaveData::Instance->isTopUnlocked, static_cast<int>(PlayerPrefabs.size()));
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
  Table::FollowRecord(TopButtons, shown_, false, static_cast<int>(PlayerPrefabs.size()));
}

void PlayerSelector::Update() {
  Table::FollowRecord(TopButtons, shown_, false, static_cast<int>(PlayerPrefabs.size()));
  // On the menu the top on show is the stored choice (a reset takes a bought one away).
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!CurrentPlayer || !SaveData::Instance || !manager || !manager->RB_AIs.empty()) return;
  int wanted = StoredIndex();
  if (CurrentPlayer != PlayerPrefabs[static_cast<std::size_t>(wanted)]) SetPlayerTop(wanted);
}

int PlayerSelector::StoredIndex() const {
  int stored = SaveData::Instance ? SaveData::Instance->CurrentTop : 0;
  // A stored choice beyond the list (fewer tops than when it was saved) falls back to the first.
  return stored >= 0 && stored < static_cast<int>(PlayerPrefabs.size()) ? stored : 0;
}

Coroutine PlayerSelector::ShowStoredTop() {
  co_await WaitForSeconds{kShowStoredTopDelay};
  SetPlayerTop(StoredIndex());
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
  // Started before the stored top was shown: show it now, and never swap it mid-match.
  StopAllCoroutines();
  if (!CurrentPlayer && !PlayerPrefabs.empty()) SetPlayerTop(StoredIndex());
  if (!CurrentPlayer) return;
  if (RB_AIManager* manager = RB_AIManager::Instance()) {
    if (auto* top = CurrentPlayer->GetComponent<RB_Collision>()) manager->AddToAI(top);
  }
  if (GameObject* camera = GameObject::FindWithTag("MainCamera")) {
    if (auto* rig = camera->GetComponentInParent<CameraFollow>()) rig->Target = CurrentPlayer->transform();
  }
}
