#pragma once
// The main menu: the coin balance, level and survival play, the settings and exit panels
// (the exit panel also opens with the back key), the vibration switch, a game reset, the
// privacy-consent button and a 500-coin reward earned by watching the host's advert.
#include <array>
#include <memory>

#include "core/Enumerations.h"
#include "core/MenuRefreshLink.h"

class GameObject;
class Image;
class Text;
class Texture;

class TMK_MainMenu : public TMK_MainMenuBase {
 public:
  static constexpr const char* kRewardName = "Get500Coin";
  static constexpr int kRewardCoins = 500;
  static constexpr const char* kSelectionPanel = "SelectionCharacterPanel";

  Scenes NextScene = Scenes::MainMenu;
  bool EnableLoadingScreen = true;
  Scenes SurvivalModeScene = Scenes::MainMenu;
  Ref<GameObject> SettingsScreen;
  Ref<GameObject> ExitScreen;
  float FadeDuration = 0.5f;
  bool StartLoadNextScene = false;
  Scenes CurrentScene = Scenes::MainMenu;
  Ref<Text> Coins;
  Ref<Image> VibrateButton;
  // [0] vibration off, [1] vibration on.
  std::array<std::shared_ptr<Texture>, 2> VibrateSprite;

  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayLevelsMode();
  void PlaySurvivalMode();
  void OpenSettingsScreen();
  void CloseSettingsScreen();
  void OpenExitScreen();
  void CloseExitScreen();
  // These belong to the host application on the phone; the game itself does nothing.
  // Leaves the game: the exit panel's confirm button.
  void ExitGame();
  void ShareGame() {}
  void OpenMoreGames() {}
  void RateGame() {}
  void LikeUs() {}
  void PrivacyDialogue();
  void ToggleVibrate();
  void ResetGame();
  void Get500CoinsMethod();
  void SetCoins() override;
  // The vibration icon as the record has it.
  void ShowVibration();
  void HidePellamNative();
  void ShowPellamNative();
  void ButtonPressed();

 private:
  void Play(GameMode mode);
};
