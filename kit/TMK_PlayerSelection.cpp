/*
 * Drives the character browser from one index, currentPlayer, into the Players list. Moving along
 * the list or buying a character ends in GetPlayerInfo, which redraws the screen from the list and
 * the saved record, so no button keeps its own idea of what is unlocked. Start must pad the
 * record's unlock flags before the first redraw or purchase. Leaving by either button sets
 * StartLoadNextScene, which makes further presses of both do nothing while the next scene loads.
 */
#include "kit/TMK_PlayerSelection.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "core/UnlockList.h"
#include "kit/KitFlow.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TMK_PlayerSelection::Awake() {
  GameManager::Instance().InitializeGame();
  CurrentScene = Scenes::PlayerSelection;
}

void TMK_PlayerSelection::Start() {
  UpdateCoinsAmount();
  FadeDuration = TMKSettings::GetFadeDuration();
  KitFlow::ReadSceneAdverts(CurrentScene);
  LockPlayers = TMKSettings::GetPlayerLockStatus();
  const int count = static_cast<int>(Players.size());
  TMKSettings::SetTotalPlayers(count);
  // Gives each listed character a flag before anything reads them. A character beyond the end of
  // the flags would count as locked in UnlockFlag and be refused by PurchasePlayer.
  if (SaveData::Instance) PadUnlockList(SaveData::Instance->isCharacterUnlocked, count);
  TMK_SaveLoad::SaveProgress();
  GetPlayerInfo();
  KitFlow::PlayMenuMusic();
}

void TMK_PlayerSelection::Update() {
  // An open store uses up the back press, closing its prompt or itself; the screen is left only
  // when CloseIfOpen reports that there was nothing to close.
  if (Input::BackPressed() && !TMK_StoreManager::CloseIfOpen()) BackButton();
}

void TMK_PlayerSelection::SelectNext() {
  ButtonPressed();
  // Stops at the last character instead of wrapping: with four, index 3 stays 3. An empty list
  // gives -1, which GetPlayerInfo and IsPlayerUnlocked turn away.
  currentPlayer = std::min(currentPlayer + 1, static_cast<int>(Players.size()) - 1);
  GetPlayerInfo();
}

void TMK_PlayerSelection::SelectPrevious() {
  ButtonPressed();
  currentPlayer = std::max(currentPlayer - 1, 0);
  GetPlayerInfo();
}

// Checks the upper bound only, so a caller must first make sure currentPlayer is not negative. A
// missing record or a list that is too short reads as locked.
bool TMK_PlayerSelection::UnlockFlag() const {
  const std::vector<bool>* flags = SaveData::Instance ? &SaveData::Instance->isCharacterUnlocked : nullptr;
  return flags && currentPlayer < static_cast<int>(flags->size()) && (*flags)[static_cast<std::size_t>(currentPlayer)];
}

// Judges the character by its own rule and leaves LockPlayers to GetPlayerInfo. With LevelRequired
// 5, a record at level 4 is locked and one at level 5 is unlocked.
bool TMK_PlayerSelection::IsPlayerUnlocked() const {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) return false;
  const PlayerAttributes& character = Players[static_cast<std::size_t>(currentPlayer)];
  switch (character.PurchaseType) {
    case ItemPurchaseTypes::None:
      return true;
    case ItemPurchaseTypes::LevelBased:
      return SaveData::Instance && SaveData::Instance->Level >= character.LevelRequired;
    case ItemPurchaseTypes::VirtualItem:
      return UnlockFlag();
  }
  return false;
}

void TMK_PlayerSelection::GetPlayerInfo() {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) return;
  const PlayerAttributes& character = Players[static_cast<std::size_t>(currentPlayer)];
  for (std::size_t i = 0; i < Players.size(); ++i) {
    if (Players[i].PlayerObject) Players[i].PlayerObject->SetActive(static_cast<int>(i) == currentPlayer);
  }
  Selection_UI& ui = SelectionUI;
  if (ui.PlayerName) ui.PlayerName->text = character.PlayerName;

  // Bars are filled only when their number matches the attributes, a value of 75 giving 0.75. On a
  // mismatch they keep what they showed before, and the log names the character counting from 1.
  if (ui.AtrributeFillBars.size() == character.Attributes.size()) {
    for (std::size_t i = 0; i < character.Attributes.size(); ++i) {
      if (ui.AtrributeFillBars[i]) ui.AtrributeFillBars[i]->SetFillAmount(character.Attributes[i] / 100.0f);
    }
  } else {
    Log::Error("Quanitity of UI attribute fillbars and Player # " + std::to_string(currentPlayer + 1) +
               " atrributes do not match !");
  }

  // With LockPlayers off every character is open. Only a locked one sold for coins gets the
  // purchase button; a locked level-based one shows just its info text.
  const bool open = !LockPlayers || IsPlayerUnlocked();
  if (ui.PlayerInfoObject) ui.PlayerInfoObject->SetActive(!open);
  if (ui.PlayLevel) ui.PlayLevel->interactable = open;
  const bool forSale = !open && character.VirtualItemBasedUnlock();
  if (ui.PurchaseButton) ui.PurchaseButton->gameObject()->SetActive(forSale);
  if (!open && ui.PlayerInfoText) {
    LocalizedText::Show(ui.PlayerInfoText.get(), character.PlayerInfo.empty() ? AsIs("") : Say(character.PlayerInfo));
  }
  if (forSale && ui.PurchaseAmount) ui.PurchaseAmount->text = std::to_string(character.VirtualItemPrice);
  SetSelectionButtonsState();
}

void TMK_PlayerSelection::SetSelectionButtonsState() {
  if (SelectionUI.PreviousPlayer) SelectionUI.PreviousPlayer->interactable = currentPlayer > 0;
  if (SelectionUI.NextPlayer) {
    SelectionUI.NextPlayer->interactable = currentPlayer < static_cast<int>(Players.size()) - 1;
  }
}

// TrySpendCoins stands last in the condition because it takes the coins: an owned character or a
// missing flag must be ruled out before it runs. The redraw follows a refusal too, so the screen
// again agrees with the record.
void TMK_PlayerSelection::PurchasePlayer() {
  if (currentPlayer >= 0 && currentPlayer < static_cast<int>(Players.size()) && SaveData::Instance) {
    const PlayerAttributes& character = Players[static_cast<std::size_t>(currentPlayer)];
    std::vector<bool>& flags = SaveData::Instance->isCharacterUnlocked;
    // A character already owned is not sold twice; the balance is checked as the coins
    // are taken, whatever the screen showed before.
    if (character.VirtualItemBasedUnlock() && !UnlockFlag() && currentPlayer < static_cast<int>(flags.size()) &&
        SaveData::Instance->TrySpendCoins(character.VirtualItemPrice)) {
      flags[static_cast<std::size_t>(currentPlayer)] = true;
      KitFlow::PlaySound(SoundType::VirtualItemPurchased);
    }
  }
  TMK_SaveLoad::SaveProgress();
  UpdateCoinsAmount();
  GetPlayerInfo();
}

void TMK_PlayerSelection::NextButton() {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  GameManager& session = GameManager::Instance();
  // The session counts characters from 1, so index 2 is stored as player 3.
  session.CurrentPlayer = currentPlayer + 1;
  session.SessionStartScene = CurrentScene;
  KitFlow::LoadScene(NextScene, EnableLoadingScreen, FadeDuration);
}

void TMK_PlayerSelection::BackButton() {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  // Level mode goes back to PreviousScene; other modes go to the main menu. Neither uses the
  // loading screen.
  const bool levelMode = GameManager::Instance().CurrentGameMode == GameMode::LevelMode;
  KitFlow::LoadScene(levelMode ? PreviousScene : Scenes::MainMenu, false, FadeDuration);
}

void TMK_PlayerSelection::UpdateCoinsAmount() {
  if (SelectionUI.CoinsAmount && SaveData::Instance) {
    SelectionUI.CoinsAmount->text = std::to_string(SaveData::Instance->Coins);
  }
}

void TMK_PlayerSelection::ButtonPressed() { KitFlow::PlaySound(SoundType::ButtonPressed); }
