#pragma once
// The player selection screen: browse the characters one at a time, see each one's model,
// name and attribute bars, unlock it by progress or with coins, and play with an unlocked
// one. It keeps the record's per-character unlock flags as long as its list.
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "platform/engine/Behaviour.h"

class Button;
class GameObject;
class Image;
class Text;

class TMK_PlayerSelection : public Behaviour {
 public:
  struct Selection_UI {
    Ref<Text> PlayerName;
    Ref<Text> PlayerInfoText;
    Ref<GameObject> PlayerInfoObject;
    Ref<Text> CoinsAmount;
    Ref<Button> PurchaseButton;
    Ref<Text> PurchaseAmount;
    std::vector<Ref<Image>> AtrributeFillBars;
    Ref<Button> PlayLevel;
    Ref<Button> NextPlayer;
    Ref<Button> PreviousPlayer;
  };

  struct PlayerAttributes {
    std::string PlayerName;
    Ref<GameObject> PlayerObject;
    std::string PlayerInfo;
    std::vector<int> Attributes;  // percent, one per fill bar
    ItemPurchaseTypes PurchaseType = ItemPurchaseTypes::None;
    int VirtualItemPrice = 0;
    int LevelRequired = 0;

    const std::string& GetPlayerName() const { return PlayerName; }
    bool LevelBasedUnlock() const { return PurchaseType == ItemPurchaseTypes::LevelBased; }
    bool VirtualItemBasedUnlock() const { return PurchaseType == ItemPurchaseTypes::VirtualItem; }
  };

  Scenes PreviousScene = Scenes::LevelSelection;
  Scenes NextScene = Scenes::GamePlay;
  bool EnableLoadingScreen = true;
  Selection_UI SelectionUI;
  std::vector<PlayerAttributes> Players;
  bool LockPlayers = true;
  float FadeDuration = 0.5f;
  int currentPlayer = 0;
  bool StartLoadNextScene = false;
  Scenes CurrentScene = Scenes::PlayerSelection;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SelectNext();
  void SelectPrevious();
  void PurchasePlayer();
  void NextButton();
  void BackButton();
  bool IsPlayerUnlocked() const;
  void GetPlayerInfo();
  void SetSelectionButtonsState();
  void UpdateCoinsAmount();
  void ButtonPressed();

 private:
  bool UnlockFlag() const;
};
