/*
 * Drives the main menu through its real scene and checks what a player sees, what the live save
 * holds and what was stored. A typical test writes progress first, loads the scene, which reads
 * it, then presses buttons by path and runs frames so that the input is handled. Results are read
 * from labels, panels, the mixer, the captured log, SaveData::Instance for the values in memory
 * and StoredRecord() for the saved ones. Screen size, preferences and the save are shared beyond a
 * single scene, so tests that change the screen size put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/ComfortSettings.h"
#include "kit/TMK_MainMenu.h"
#include "kit/TMK_SFXController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/device/FileSizeLimit.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

const std::string kMenu = "MenuCanvas/MainMenu/";

class MainMenuSceneTest : public ScreensFixture {
 protected:
  // Looks the menu up on each call, because loading a scene brings a new menu object and a pointer
  // kept from before would no longer be valid.
  static TMK_MainMenu* Menu() { return FindObjectOfType<TMK_MainMenu>(); }
  static std::string CoinLabel() { return Menu()->Coins->text; }
  // The value starts at -1, outside the volumes used here, so a parameter that the mixer does not
  // fill in fails the comparison instead of passing as silence.
  static float Mixer(const char* name) {
    float v = -1;
    AudioMixer::Main().GetFloat(name, v);
    return v;
  }
};

TEST_F(MainMenuSceneTest, StartsWithPanelsClosedMenuMusicAndTheStoredBalance) {
  StoreProgress([](SaveData& d) { d.Coins = 1234; });
  Load("MainMenu");
  EXPECT_EQ(CoinLabel(), "1234");
  EXPECT_FALSE(Shown(kMenu + "SettingsScreen"));
  EXPECT_FALSE(Shown(kMenu + "ExitScreen"));
  EXPECT_FALSE(Shown(kMenu + "ResetScreen"));
  // Fatal, because the next checks read through this pointer.
  ASSERT_TRUE(TMK_SFXController::Instance());
  EXPECT_TRUE(TMK_SFXController::Instance()->Initialized);
  EXPECT_EQ(TMK_SFXController::Instance()->BGAudioSource->clip, TMK_SFXController::Instance()->MenusMusic);
}

// The tiles are made during the first frame; that same frame already shows them side by side.
TEST_F(MainMenuSceneTest, TheFirstFrameShowsEverySelectionTileInItsPlace) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  // Exactly one frame: a second one could hide tiles that are only put in their places a frame
  // late.
  RunFrames(1);
  for (const char* row : {"MenuCanvas/ArenaMenu/TopButtons", "MenuCanvas/ArenaMenu/TableButtons"}) {
    SCOPED_TRACE(row);
    GameObject* parent = GameObject::Find(row);
    ASSERT_NE(parent, nullptr);
    const auto& tiles = parent->transform()->children();
    ASSERT_EQ(tiles.size(), 5u);
    // Starts at 1, since each tile is compared with the one before it. Five tiles give four pairs
    // in each row, and touching edges are allowed.
    for (std::size_t i = 1; i < tiles.size(); ++i) {
      const Rect left = RectTransform::ScreenRectOf(tiles[i - 1]);
      const Rect right = RectTransform::ScreenRectOf(tiles[i]);
      EXPECT_GE(right.x, left.x + left.width) << "tile " << i << " overlaps the one before";
    }
  }
}

// A locked item's picture answers a tap as its price badge does: bought and chosen when the
// coins are there, left locked when they are not.
TEST_F(MainMenuSceneTest, TappingALockedItemsPictureDoesWhatItsPriceBadgeDoes) {
  // buys is the expected outcome: 1000 coins cover the second item of either row and 100 do not.
  struct Case {
    const char* row;
    int coins;
    bool buys;
  };
  const Case cases[] = {{"TopButtons", 1000, true},
                        {"TableButtons", 1000, true},
                        {"TopButtons", 100, false},
                        {"TableButtons", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " with " << c.coins);
    // Each round starts from a reset engine and stores its own balance, so it does not go on from
    // the menu the round before left open.
    Engine::Get().Reset();
    StoreProgress([&](SaveData& d) { d.Coins = c.coins; });
    Load("MainMenu");
    RunFrames(2);
    GameObject* row = GameObject::Find(std::string("MenuCanvas/ArenaMenu/") + c.row);
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->transform()->children().size(), 2u);
    // The second tile, index 1, is the first locked item, and the same index is used in the unlock
    // lists below. The pointer is read again after the tap, so the row has to keep its tile
    // objects when something is bought.
    Transform* tile = row->transform()->children()[1];
    const Vector2 picture = RectTransform::ScreenRectOf(tile->Find("Icon")).center();
    // Down and up at the same point with the same pointer id make one tap. Both are queued before
    // any frame runs, and the menu reacts during the frames that follow.
    Input::InjectPointer({PointerEvent::Down, 0, picture});
    Input::InjectPointer({PointerEvent::Up, 0, picture});
    RunFrames(2);
    const bool tops = std::string(c.row) == "TopButtons";
    // The TableButtons row keeps its state in the player fields, isPlayerUnlocked and
    // CurrentPlayer, while TopButtons uses the top fields.
    const std::vector<bool>& unlocked = tops ? SaveData::Instance->isTopUnlocked : SaveData::Instance->isPlayerUnlocked;
    // at() throws if the list is too short, where plain indexing would read past its end.
    EXPECT_EQ(unlocked.at(1), c.buys);
    // A bought item is also chosen, so the index becomes 1. A refused purchase leaves the choice
    // at 0.
    EXPECT_EQ(tops ? SaveData::Instance->CurrentTop : SaveData::Instance->CurrentPlayer, c.buys ? 1 : 0);
    EXPECT_EQ(SaveData::Instance->Coins < c.coins, c.buys);
    // The badge counts as gone whether it was removed or only switched off.
    EXPECT_EQ(tile->Find("PriceButton") != nullptr && tile->Find("PriceButton")->gameObject()->activeSelf(), !c.buys);
  }
}

// BATTLE!, PLAY and SURVIVAL each carry a caption of their own that says what they are; on
// phones and tablets held either way it fits its button, and the buttons and the title's
// plate stay on screen and apart.
TEST_F(MainMenuSceneTest, EachWayToPlaySaysWhatItIsAndFitsOnEveryScreen) {
  const std::string buttons[] = {"MenuCanvas/ArenaMenu/StartButton", kMenu + "PlayButton", kMenu + "SurvivalButton"};
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1280, 720}, Vector2{1200, 1600}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    // Set before the load, so the menu is built for this size in every round.
    Input::SetScreenSize(size);
    Load("MainMenu");
    RunFrames(2);
    auto rect = [](const std::string& path) {
      return RectTransform::ScreenRectOf(GameObject::Find(path)->transform());
    };
    // Edges may touch, but there is no tolerance: a caption that sticks out by a fraction of a
    // pixel fails.
    auto inside = [](const Rect& in, const Rect& out) {
      return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
             in.y + in.height <= out.y + out.height;
    };
    const Rect screen{0, 0, size.x, size.y};
    // The plate has to stay first, because placed[0] is used below as the plate under the title.
    // The three buttons follow at 1 to 3.
    std::vector<Rect> placed{rect(kMenu + "TitlePlate")};
    // A set drops duplicates, so a size of 3 at the end proves that no two buttons share a
    // caption.
    std::set<std::string> captions;
    for (const std::string& button : buttons) {
      SCOPED_TRACE(button);
      Text* caption = GameObject::Find(button + "/Caption")->GetComponent<Text>();
      // A few words of what the mode holds, not its name again.
      const std::string& words = caption->text;
      // At least five letters are asked for, so an empty caption or a bare number fails. The cast
      // is needed because isalpha is undefined for negative values, which the bytes of non-ASCII
      // text can be where char is signed.
      EXPECT_GE(std::count_if(words.begin(), words.end(),
                              [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }),
                5)
          << words;
      EXPECT_NE(words, GameObject::Find(button + "/Label")->GetComponent<Text>()->text);
      captions.insert(caption->text);
      EXPECT_LE(caption->preferredWidth(), caption->GetComponent<RectTransform>()->sizeDelta.x) << caption->text;
      EXPECT_LE(caption->preferredHeight(), caption->GetComponent<RectTransform>()->sizeDelta.y) << caption->text;
      EXPECT_TRUE(inside(rect(button + "/Caption"), rect(button)));
      placed.push_back(rect(button));
    }
    EXPECT_EQ(captions.size(), 3u);
    EXPECT_TRUE(inside(rect(kMenu + "Title"), placed[0])) << "the title lies on its plate";
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_TRUE(inside(placed[i], screen)) << i;
      // Starting at i + 1 checks each pair once and never a rectangle against itself: four
      // rectangles make six pairs.
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Rect& a = placed[i];
        const Rect& b = placed[j];
        EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y)
            << i << " and " << j;
      }
    }
  }
  Input::SetScreenSize({540, 960});
}

TEST_F(MainMenuSceneTest, PlayButtonsLatchSoOneTransitionLeadsToLevelSelection) {
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "PlayButton"));
  // Kept only while this scene lives. After the scene changes below, the menu is looked up afresh.
  TMK_MainMenu* menu = Menu();
  EXPECT_TRUE(menu->StartLoadNextScene);
  // Later presses of either button change nothing.
  menu->PlaySurvivalMode();
  menu->PlayLevelsMode();
  GameManager& session = GameManager::Instance();
  EXPECT_EQ(session.CurrentGameMode, GameMode::LevelMode);
  EXPECT_EQ(session.SessionStartScene, Scenes::MainMenu);

  ASSERT_TRUE(RunUntilScene("LevelSelection", 2.0f));
  // Time for the fade back in to finish. A second queued transition would still keep the fader
  // busy or have changed the scene.
  RunSeconds(0.6f);
  // One chain: fade in, load, fade out, and nothing queued behind it.
  EXPECT_FALSE(ScreenFader::Instance()->IsBusy());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelSelection");
  // Back brings the menu again, with its latch open.
  ASSERT_TRUE(Click("LevelCanvas/LevelSelection/BackButton"));
  ASSERT_TRUE(RunUntilScene("MainMenu", 2.0f));
  RunFrames(2);
  EXPECT_FALSE(Menu()->StartLoadNextScene);
}

TEST_F(MainMenuSceneTest, ButtonsDoNothingOnceTheMenuBehindThemIsGone) {
  Load("MainMenu");
  // Only the menu component goes. The button objects stay in the scene and can still be pressed,
  // so their handlers have to cope with the missing menu.
  DestroyImmediate(Menu());
  ASSERT_EQ(Menu(), nullptr);
  for (const char* button : {"PlayButton", "SurvivalButton", "ExitButton", "SettingsButton", "ResetButton"}) {
    EXPECT_TRUE(Click(kMenu + button)) << button;
  }
  // Long enough for a transition started by mistake to have left the main menu.
  RunSeconds(1.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
  EXPECT_FALSE(Shown(kMenu + "ExitScreen"));
  EXPECT_FALSE(Shown(kMenu + "ResetScreen"));
}

TEST_F(MainMenuSceneTest, SurvivalButtonSetsSurvivalModeAndOpensPlayerSelection) {
  Load("MainMenu");
  // Survival has no levels to choose from, so this way leads straight to the player selection.
  ASSERT_TRUE(Click(kMenu + "SurvivalButton"));
  EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SurvivalMode);
  EXPECT_TRUE(RunUntilScene("PlayerSelection", 2.0f));
}

TEST_F(MainMenuSceneTest, VibrationToggleFlipsSavesAndTellsTheHost) {
  Load("MainMenu");
  TMK_MainMenu* menu = Menu();
  // Capturing begins after the load, so lines written while the scene starts are not mixed in with
  // those of the button.
  Log::Capture log;
  // Vibration is on in a fresh save, so the first press switches it off. Memory, the stored record
  // and the sprite have to agree: sprite 0 stands for off and 1 for on.
  ASSERT_TRUE(Click(kMenu + "VibrateButton"));
  EXPECT_FALSE(SaveData::Instance->Vibration);
  EXPECT_FALSE(StoredRecord().Vibration);
  EXPECT_EQ(menu->VibrateButton->sprite, menu->VibrateSprite[0]);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: ClickVibrateFalse"));
  EXPECT_FALSE(log.AnyContaining("Vibrate ("));  // switching off does not vibrate

  // Emptied so that the count below covers the second press alone.
  log.Clear();
  ASSERT_TRUE(Click(kMenu + "VibrateButton"));
  EXPECT_TRUE(SaveData::Instance->Vibration);
  EXPECT_TRUE(StoredRecord().Vibration);
  EXPECT_EQ(menu->VibrateButton->sprite, menu->VibrateSprite[1]);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: ClickVibrateTrue"));
  EXPECT_EQ(log.Count(Log::Level::Info, "Vibrate (headless run, no device)"), 1);
}

TEST_F(MainMenuSceneTest, SavesThatFailShowOneNoticeARunThatTakesNoTouches) {
  Load("MainMenu");
  const std::string card = std::string(ProgressNotice::kObjectName) + "/Card";
  EXPECT_FALSE(Shown(card));
  {
    // The limit makes the save that this press triggers fail. It is lifted when the object goes
    // out of scope at the closing brace, so the press after the block can save again.
    FileSizeLimit fullDisk(16);
    ASSERT_TRUE(Click(kMenu + "VibrateButton"));
  }
  ASSERT_TRUE(Shown(card));
  EXPECT_EQ(GameObject::Find(card + "/Headline")->GetComponent<Text>()->text, "Progress can't be saved");
  // The reason in brackets is the system's own error text, here the one for a file that grew past
  // its limit.
  EXPECT_EQ(GameObject::Find(card + "/Reason")->GetComponent<Text>()->text,
            "What you earn now is lost when the game closes (File too large).");
  // The menu under it still answers.
  ASSERT_TRUE(Click(kMenu + "VibrateButton"));
  EXPECT_TRUE(StoredRecord().Vibration);
  // The notice has to be gone once its time has passed. The extra half second keeps the check
  // clear of the exact moment it closes.
  RunSeconds(ProgressNotice::kFailureSeconds + 0.5f);
  EXPECT_FALSE(Shown(card));
  // Saving fails again later in the run: the player has been told already.
  {
    FileSizeLimit fullDisk(16);
    ASSERT_TRUE(Click(kMenu + "VibrateButton"));
  }
  RunFrames(5);
  EXPECT_FALSE(Shown(card));
}

TEST_F(MainMenuSceneTest, ADamagedSaveThatWasResetIsToldOnceWithWhereTheOldFileIs) {
  // A session with coins, then the file is cut short (a crash in the middle of a copy).
  StoreProgress([](SaveData& d) { d.Coins = 1234; });
  const std::string save = TMK_SaveLoad::GetSavePath();
  // value_or turns an unreadable file into an empty string, so substr does not act on a missing
  // value. Forty characters leave only the beginning of the record.
  const std::string damaged = TextFile::Read(save).value_or("").substr(0, 40);
  ASSERT_TRUE(TextFile::Write(save, damaged));
  Load("MainMenu");
  const std::string card = std::string(ProgressNotice::kObjectName) + "/Card";
  ASSERT_TRUE(Shown(card));
  const std::string keptAs = TMK_SaveLoad::DamagedSaveKeptAs();
  // An empty path would mean that no damaged file was set aside, and the comparisons below need
  // the path.
  ASSERT_FALSE(keptAs.empty());
  // The kept file has to match the cut text exactly: the player's old data is moved aside
  // unchanged, not repaired or shortened.
  EXPECT_EQ(TextFile::Read(keptAs), damaged);
  EXPECT_EQ(GameObject::Find(card + "/Headline")->GetComponent<Text>()->text, "Save damaged");
  EXPECT_EQ(GameObject::Find(card + "/Reason")->GetComponent<Text>()->text,
            "A new game has started. The old file is kept as:\n" + keptAs);
  // The balance of 1234 is not salvaged from the damaged file. The new game starts with 0 coins.
  EXPECT_EQ(CoinLabel(), "0");
  // The menu under it still answers.
  ASSERT_TRUE(Click(kMenu + "VibrateButton"));
  // Shows that the new save can be written and read again after the reset.
  EXPECT_FALSE(StoredRecord().Vibration);
  RunSeconds(ProgressNotice::kResetSeconds + 0.5f);
  EXPECT_FALSE(Shown(card));
  // Coming back to the menu in the same run tells it no more.
  Load("MainMenu");
  RunFrames(5);
  EXPECT_FALSE(Shown(card));
  // Nor does the next run, whose save is whole.
  Engine::Get().Reset();
  Load("MainMenu");
  RunFrames(5);
  EXPECT_FALSE(Shown(card));
}

TEST_F(MainMenuSceneTest, ResetAsksFirstThenWritesTheDefaultsAndTheLabelFollows) {
  // Sets coins, level and unlocked tops away from a new game's values, so that a reset which
  // forgot one of them would show.
  StoreProgress([](SaveData& d) {
    d.Coins = 1234;
    d.Level = 6;
    d.isTopUnlocked = {true, true, true};
  });
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "ResetButton"));
  ASSERT_TRUE(Shown(kMenu + "ResetScreen"));
  EXPECT_EQ(SaveData::Instance->Coins, 1234);  // nothing is lost before the player confirms

  ASSERT_TRUE(Click(kMenu + "ResetScreen/Card/CancelButton"));
  EXPECT_FALSE(Shown(kMenu + "ResetScreen"));
  // Read from the stored record, since cancelling must leave the save untouched as well as the
  // values in memory.
  EXPECT_EQ(StoredRecord().Coins, 1234);

  ASSERT_TRUE(Click(kMenu + "ResetButton"));
  ASSERT_TRUE(Click(kMenu + "ResetScreen/Card/ConfirmButton"));
  EXPECT_FALSE(Shown(kMenu + "ResetScreen"));
  // The expected values come from a newly made SaveData, not from numbers written here, so the
  // test follows a change of the defaults.
  SaveData defaults;
  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Coins, defaults.Coins);
  EXPECT_EQ(stored.Level, defaults.Level);
  EXPECT_EQ(stored.isTopUnlocked, defaults.isTopUnlocked);
  EXPECT_EQ(SaveData::Instance->Coins, defaults.Coins);
  // The label is brought up to date by the menu's frame, so one has to run before it is read.
  RunFrames(1);
  EXPECT_EQ(CoinLabel(), std::to_string(defaults.Coins));
}

TEST_F(MainMenuSceneTest, FreeCoinsArePaidWhenTheHostAnswersAndStoredAtOnce) {
  StoreProgress([](SaveData& d) { d.Coins = 100; });
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "FreeCoinsButton"));
  // The desktop host's advert covers the game with its countdown while it runs.
  ASSERT_TRUE(Shown("AdvertOverlay"));
  EXPECT_EQ(GameObject::Find("AdvertOverlay/Timer/Countdown")->GetComponent<Text>()->text, "3");
  // A touch aimed at the play button lands on the advert's backdrop, so the menu beneath cannot be
  // used while the advert runs.
  EXPECT_EQ(EventSystem::RaycastAt(*UITest::CenterOf(kMenu + "PlayButton"))->name(), "Backdrop");
  // The countdown shows whole seconds rounded up: after 1.5 of its 3 seconds 1.5 are left, shown
  // as 2. The coins are not paid yet.
  RunSeconds(1.5f);
  EXPECT_EQ(GameObject::Find("AdvertOverlay/Timer/Countdown")->GetComponent<Text>()->text, "2");
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  // This brings the total to 3.5 seconds, past the end of the advert. Its reward of 500 makes 100
  // into 600, in memory, on the label and in the store.
  RunSeconds(2.0f);
  EXPECT_FALSE(Shown("AdvertOverlay"));
  EXPECT_EQ(SaveData::Instance->Coins, 600);
  EXPECT_EQ(CoinLabel(), "600");
  EXPECT_EQ(StoredRecord().Coins, 600);
}

TEST_F(MainMenuSceneTest, FreeCoinsWithoutAHostPayNothing) {
  // Selects no host before the menu is loaded, so nobody can answer the request for an advert.
  JavaHost::Select(nullptr);
  StoreProgress([](SaveData& d) { d.Coins = 100; });
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "FreeCoinsButton"));
  // Longer than the desktop host's advert of three seconds, so a late payment would be noticed.
  RunSeconds(5);
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  EXPECT_EQ(CoinLabel(), "100");
}

TEST_F(MainMenuSceneTest, SettingsChangeTheMixerLiveAndSaveOrDiscard) {
  StoreProgress([](SaveData& d) {
    d.MusicVolume = 0.6f;
    d.SFXVolume = 0.4f;
  });
  Load("MainMenu");
  // Loading the menu already applies the stored volume to the mixer, before the settings are
  // opened.
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.6f);
  const std::string panel = kMenu + "SettingsScreen/Card/";
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  ASSERT_TRUE(Shown(kMenu + "SettingsScreen"));
  Slider* music = GameObject::Find(panel + "MusicSlider")->GetComponent<Slider>();
  Slider* sfx = GameObject::Find(panel + "SFXSlider")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(music->value(), 0.6f);
  EXPECT_FLOAT_EQ(sfx->value(), 0.4f);

  // Pressing at the left end of the track turns the music right down, at once.
  Rect track = RectTransform::ScreenRectOf(GameObject::Find(panel + "MusicSlider/Background")->transform());
  // The press lands one pixel inside the left edge, so the slider comes close to 0 but not exactly
  // to it. That is why the check is for less than 0.05, and the mixer is compared with the
  // slider's own value.
  Input::InjectPointer({PointerEvent::Down, 0, {track.x + 1, track.center().y}});
  Input::InjectPointer({PointerEvent::Up, 0, {track.x + 1, track.center().y}});
  RunFrames(2);
  EXPECT_LT(music->value(), 0.05f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), music->value());
  // A value set from code takes the same path to the mixer as a drag does.
  sfx->SetValue(0.9f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.9f);

  // Cancel has to undo what was already heard: both mixer values return to the stored 0.6 and 0.4.
  ASSERT_TRUE(Click(panel + "CancelButton"));
  EXPECT_FALSE(Shown(kMenu + "SettingsScreen"));
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.6f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.4f);
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.6f);

  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  // The panel is hidden and not destroyed, so the same slider pointers are used again. On opening,
  // the slider shows the stored value, not the one that was cancelled.
  EXPECT_FLOAT_EQ(music->value(), 0.6f);
  music->SetValue(0.25f);
  sfx->SetValue(0.75f);
  ASSERT_TRUE(Click(panel + "SaveButton"));
  EXPECT_FALSE(Shown(kMenu + "SettingsScreen"));
  EXPECT_FLOAT_EQ(StoredRecord().MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(StoredRecord().SFXVolume, 0.75f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.25f);
}

TEST_F(MainMenuSceneTest, TheSliderKnobStaysOnItsTrackAndClearOfItsLabel) {
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  const std::string card = kMenu + "SettingsScreen/Card/";
  Slider* music = GameObject::Find(card + "MusicSlider")->GetComponent<Slider>();
  auto rectOf = [](const std::string& path) {
    return RectTransform::ScreenRectOf(GameObject::Find(path)->transform());
  };
  // The two ends of the range are where a knob is most likely to hang over its track. The half
  // pixel in the checks absorbs rounding.
  for (float value : {0.0f, 1.0f}) {
    music->SetValue(value);
    RunFrames(1);
    Rect knob = rectOf(card + "MusicSlider/HandleArea/Handle");
    Rect track = rectOf(card + "MusicSlider/Background");
    Rect label = rectOf(card + "MusicSliderLabel");
    EXPECT_GE(knob.x, track.x - 0.5f) << value;
    EXPECT_LE(knob.x + knob.width, track.x + track.width + 0.5f) << value;
    // Screen y grows downwards: the label ends above the knob's top.
    EXPECT_LE(label.y + label.height, knob.y + 0.5f) << value;
  }
}

// Each comfort switch, pressed on screen, is stored and takes effect at once; the panel's
// cancel leaves it as it is, and the panel opens again showing the stored choices.
TEST_F(MainMenuSceneTest, ComfortSwitchesAreStoredAndTakeEffectAtOnce) {
  Load("MainMenu");
  const std::string card = kMenu + "SettingsScreen/Card/";
  // A switch lies inside a row named after it, so "CameraShakeToggle" is found at
  // CameraShakeToggleRow/CameraShakeToggle. It is looked up on each call.
  auto toggle = [&](const std::string& name) {
    return GameObject::Find(card + name + "Row/" + name)->GetComponent<Toggle>();
  };
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  EXPECT_TRUE(toggle("CameraShakeToggle")->isOn());
  EXPECT_TRUE(toggle("SteeringRingToggle")->isOn());
  EXPECT_FALSE(toggle("FrameCounterToggle")->isOn());
  EXPECT_FALSE(Shown("FrameRateCounter/Readout"));

  struct Case {
    const char* name;
    const char* key;
    // A pointer to the static getter, so each call reads the setting as it is at that moment.
    bool (*now)();
    bool byDefault;
  };
  using C = ComfortSettings;
  const Case cases[] = {{"CameraShakeToggle", C::kCameraShakeKey, C::CameraShake, true},
                        {"SteeringRingToggle", C::kSteeringRingKey, C::SteeringRing, true},
                        {"FrameCounterToggle", C::kFrameCounterKey, C::FrameCounter, false}};
  // Each switch starts at its default and is pressed once, so the expected state is the opposite
  // of byDefault. The loop ends with the frame counter on, which the checks after it rely on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Click(card + c.name + "Row/" + c.name));
    EXPECT_EQ(toggle(c.name)->isOn(), !c.byDefault);
    EXPECT_EQ(c.now(), !c.byDefault);
    EXPECT_EQ(Shown(card + c.name + "Row/" + c.name + "/On"), !c.byDefault) << "the switch lights when on";
    Preferences::Reload();  // what the file holds, as the next run reads it
    // The fallback of -1 is neither 0 nor 1, so a key that was never written fails the check
    // instead of looking like a stored choice.
    EXPECT_EQ(Preferences::GetInt(c.key, -1), c.byDefault ? 0 : 1);
  }
  // The counter shows over the menu at once and counts the frames.
  EXPECT_TRUE(Shown("FrameRateCounter/Readout"));
  // The readout needs some frames to count before its number means anything. A second of the
  // test's run gives 60.
  RunSeconds(1);
  EXPECT_EQ(GameObject::Find("FrameRateCounter/Readout/Text")->GetComponent<Text>()->text, "60 FPS");

  ASSERT_TRUE(Click(card + "CancelButton"));
  // Cancel takes back the volumes but not these switches, which were stored when they were
  // pressed.
  EXPECT_FALSE(ComfortSettings::CameraShake());
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  EXPECT_FALSE(toggle("CameraShakeToggle")->isOn());
  EXPECT_FALSE(toggle("SteeringRingToggle")->isOn());
  EXPECT_TRUE(toggle("FrameCounterToggle")->isOn());
  ASSERT_TRUE(Click(card + "FrameCounterToggleRow/FrameCounterToggle"));
  EXPECT_FALSE(Shown("FrameRateCounter/Readout"));
}

namespace {
// Allows an overlap of up to half a pixel, so rounded layout edges pass: a rectangle ending at
// 100.4 is apart from one starting at 100, one ending at 101 is not.
bool Apart(const Rect& a, const Rect& b) {
  return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
         b.y + b.height <= a.y + 0.5f;
}
// Each edge of the inner rectangle may stand out by at most half a pixel, the same allowance as in
// Apart.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}
}  // namespace

// Phones and tablets held either way: the whole card on screen, every row and button on it,
// none over another, and every label within its box.
TEST_F(MainMenuSceneTest, EverySettingsRowFitsOnTallAndWideScreens) {
  // The scene is loaded once and the panel stays open while the sizes change, so the layout has to
  // follow a live change of size and not only a fresh load.
  Load("MainMenu");
  const std::string card = kMenu + "SettingsScreen/Card/";
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  // These 14 controls are checked against each other as 91 pairs. The order matters only for
  // messages, because rects is filled in the same order and shares its indexes.
  const std::vector<std::string> controls = {
      "MusicSliderIcon",       "MusicSliderLabel", "MusicSlider",          "SFXSliderIcon",
      "SFXSliderLabel",        "SFXSlider",        "CameraShakeToggleRow", "SteeringRingToggleRow",
      "FrameCounterToggleRow", "GhostToggleRow",   "LanguageRow",          "SaveButton",
      "CancelButton",          "CloseButton"};
  const std::vector<std::string> labels = {"MusicSliderLabel",
                                           "SFXSliderLabel",
                                           "CameraShakeToggleRow/Label",
                                           "SteeringRingToggleRow/Label",
                                           "FrameCounterToggleRow/Label",
                                           "LanguageRow/Label"};
  auto rectOf = [&](const std::string& path) {
    return RectTransform::ScreenRectOf(GameObject::Find(card + path)->transform());
  };
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1280, 720}, Vector2{1200, 1600}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Input::SetScreenSize(size);
    RunFrames(2);
    // Drops the trailing slash of the prefix, so that the path names the card itself and not a
    // child of it.
    const Rect whole = RectTransform::ScreenRectOf(GameObject::Find(card.substr(0, card.size() - 1))->transform());
    EXPECT_TRUE(Inside(whole, {0, 0, size.x, size.y}))
        << whole.x << "," << whole.y << " " << whole.width << "x" << whole.height;
    std::vector<Rect> rects;
    for (const std::string& name : controls) {
      rects.push_back(rectOf(name));
      EXPECT_TRUE(Inside(rects.back(), whole)) << name;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        EXPECT_TRUE(Apart(rects[i], rects[j])) << controls[i] << " and " << controls[j];
      }
    }
    for (const std::string& name : labels) {
      Text* label = GameObject::Find(card + name)->GetComponent<Text>();
      // Wanted size and box are both read from the label itself, so the comparison does not depend
      // on how large the card is drawn on screen.
      const Vector2 room = label->GetComponent<RectTransform>()->sizeDelta;
      EXPECT_LE(label->preferredWidth(), room.x) << name;
      EXPECT_LE(label->preferredHeight(), room.y) << name;
    }
    // The two languages lie beside the row's label, within the row.
    for (const char* choice : {"LanguageRow/ChineseButton", "LanguageRow/EnglishButton"}) {
      EXPECT_TRUE(Inside(rectOf(choice), rectOf("LanguageRow"))) << choice;
      EXPECT_TRUE(Apart(rectOf(choice), rectOf("LanguageRow/Label"))) << choice;
    }
    EXPECT_TRUE(Apart(rectOf("LanguageRow/ChineseButton"), rectOf("LanguageRow/EnglishButton")));
    // Each switch lies beside its label, within its row.
    for (const char* row : {"CameraShakeToggleRow", "SteeringRingToggleRow", "FrameCounterToggleRow"}) {
      const std::string base = std::string(row) + "/";
      // Cutting the last three letters, "Row", gives the switch's name: CameraShakeToggleRow leads
      // to CameraShakeToggleRow/CameraShakeToggle.
      const Rect sw = rectOf(base + std::string(row).substr(0, std::string(row).size() - 3));
      EXPECT_TRUE(Inside(sw, rectOf(row))) << row;
      EXPECT_TRUE(Apart(sw, rectOf(base + "Label"))) << row;
      EXPECT_TRUE(Apart(rectOf(base + "Icon"), rectOf(base + "Label"))) << row;
    }
  }
  // The screen size is shared state, so the tall size is restored for the tests that follow.
  Input::SetScreenSize({540, 960});
}

TEST_F(MainMenuSceneTest, BackKeyOpensTheExitPanelAndNoClosesIt) {
  Load("MainMenu");
  Input::InjectBack();
  RunFrames(2);
  ASSERT_TRUE(Shown(kMenu + "ExitScreen"));
  // The open panel takes every touch: the play button behind it does not react.
  UITest::Click(kMenu + "PlayButton");
  RunFrames(2);
  EXPECT_FALSE(Menu()->StartLoadNextScene);
  ASSERT_TRUE(Click(kMenu + "ExitScreen/Card/NoButton"));
  EXPECT_FALSE(Shown(kMenu + "ExitScreen"));
  // Back again closes an open panel instead of stacking another on it.
  for (const std::string opener : {"ExitButton", "SettingsButton"}) {
    ASSERT_TRUE(Click(kMenu + opener));
    Input::InjectBack();
    RunFrames(2);
    EXPECT_FALSE(Shown(kMenu + "ExitScreen")) << opener;
    EXPECT_FALSE(Shown(kMenu + "SettingsScreen")) << opener;
  }
  ASSERT_TRUE(Click(kMenu + "ExitButton"));
  EXPECT_TRUE(Shown(kMenu + "ExitScreen"));
  // Opening the panel must not ask to quit by itself. Only the yes button does.
  EXPECT_FALSE(Engine::Get().QuitRequested());
  ASSERT_TRUE(Click(kMenu + "ExitScreen/Card/YesButton"));
  EXPECT_TRUE(Engine::Get().QuitRequested()) << "yes leaves the game";
}

TEST_F(MainMenuSceneTest, SelectionPanelOpenAndCloseReachTheHost) {
  Load("MainMenu");
  Log::Capture log;
  Menu()->HidePellamNative();
  Menu()->ShowPellamNative();
  // Contains looks for each line anywhere in the log, so these checks do not tell which of the two
  // calls wrote which line, nor in what order.
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: OpenSelectionCharacterPanel"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: CloseSelectionCharacterPanel"));
}

}  // namespace
