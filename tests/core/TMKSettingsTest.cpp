/*
 * Checks how the TMKSettings singleton reads its JSON asset, falls back to defaults, clamps
 * numbers and answers scene, store link and logging queries. A test usually writes an asset,
 * starts a log capture and then calls a getter; that first access loads the file, so load warnings
 * land in a capture opened before it. The loaded values are shared static state that later writes
 * to the file do not touch. A test that needs a second load in its own body must therefore call
 * Unload first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TMKSettings.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Resources.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

// Each test gets its own assets folder; the shipped one is used only where a test says so.
class TMKSettingsTest : public TestWorld {
 protected:
  // The base set-up runs before dataDir is used, and the root is redirected before any test body
  // can trigger a load.
  void SetUp() override {
    TestWorld::SetUp();
    assets = dataDir + "/assets";
    std::filesystem::create_directories(assets + "/resources/PellamInteractive/Tamsel");
    Resources::SetAssetRoot(assets);
  }
  // Repeats the resource path that the missing-asset warning quotes, with the root in front and
  // .json behind; if the two drift apart, written assets are never found and tests see defaults.
  std::string AssetPath() const { return assets + "/resources/PellamInteractive/Tamsel/TMKSettings.json"; }
  // A failed write is fatal only inside this helper: ASSERT_TRUE returns from here, and the
  // calling test carries on with its remaining checks.
  void WriteAsset(const std::string& text) const { ASSERT_TRUE(TextFile::Write(AssetPath(), text)); }
  // Calling Instance() loads the settings if they are not loaded yet, so callers open their log
  // capture before this. Reading both getters and raw fields shows that a failed load leaves the
  // whole object at its defaults.
  static void ExpectDefaults() {
    const TMKSettings& s = *TMKSettings::Instance();
    EXPECT_EQ(TMKSettings::GetPlayableLevels(), 10);
    EXPECT_EQ(TMKSettings::GetTotalPlayers(), 3);
    EXPECT_EQ(TMKSettings::GetTotalTops(), 7);
    EXPECT_TRUE(TMKSettings::GetLevelLockStatus());
    EXPECT_TRUE(TMKSettings::GetPlayerLockStatus());
    EXPECT_FALSE(TMKSettings::IsAdvertisementsEnabled());
    EXPECT_FALSE(TMKSettings::IsCrossPromoEnabled());
    EXPECT_FALSE(TMKSettings::IsLogsEnabled());
    EXPECT_EQ(TMKSettings::GetFadeDuration(), 0.0f);
    EXPECT_TRUE(s.AdvertisementSequence.empty());
    EXPECT_EQ(TMKSettings::GetProjectBrand(), "Glimmerbay");
    EXPECT_EQ(s.Category, TMKSettings::ProjectCategory::Action);
    EXPECT_EQ(TMKSettings::GetUserSignature(), "");
    EXPECT_EQ(s.GooglePlay_RateUs, "");
    EXPECT_EQ(s.GooglePlay, "Link not fetched from server yet.");
    EXPECT_EQ(s.AmazonStore, "Link not fetched from server yet.");
    EXPECT_EQ(s.AppleStore, "Link not fetched from server yet.");
    EXPECT_EQ(TMKSettings::GetFacebookURL(), "Link not fetched from server yet.");
    EXPECT_TRUE(s.PWNotAvailable);
    EXPECT_EQ(s.adInterstitialName, "AdInterstitial");
  }
  std::string assets;
};

TEST_F(TMKSettingsTest, AMissingAssetGivesTheDefaultsWithOneWarning) {
  Log::Capture log;
  ExpectDefaults();
  EXPECT_EQ(TMKSettings::GetCurrentPlatform(), "Android");
  // Many reads went before this, yet there is one entry: a failed load is remembered and not tried
  // again by each getter.
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(
      log.Count(Log::Level::Warning,
                "TMKSettings: the settings asset PellamInteractive/Tamsel/TMKSettings is missing; using the defaults"),
      1);
}

TEST_F(TMKSettingsTest, AnUnreadableAssetGivesTheDefaultsWithOneWarning) {
  // The cases cover JSON that is cut off, roots that are an array or a string, binary data, an
  // empty file, and well-formed JSON larger than 1 MiB. Two of them carry PlayableLevels 4, so a
  // partly applied parse or a missing size limit would show up against the default of 10.
  const std::string texts[] = {"{\"PlayableLevels\": 4,",
                               "[1, 2, 3]",
                               "\x89PNG\r\n\x1a\n",
                               "",
                               "\"text\"",
                               "{\"PlayableLevels\": 4, \"Pad\": \"" + std::string(1024 * 1024, ' ') + "\"}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    WriteAsset(text);
    // Without this, every round after the first would check the object left by the round before
    // and log nothing.
    TMKSettings::Unload();
    Log::Capture log;
    ExpectDefaults();
    EXPECT_EQ(log.Entries().size(), 1u);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries()[0].level, Log::Level::Warning);
  }
}

// One asset text with the values expected after clamping. The field warnings counts the log
// entries the load should make, one for each value outside its range.
struct BoundCase {
  const char* name;
  const char* asset;
  float fade;
  int levels, players, tops;
  int warnings;
  // GoogleTest finds this overload by argument lookup and prints the case's name in failure
  // messages instead of its raw bytes.
  friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsBounds : public TMKSettingsTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SettingsBounds, DurationsAndCountsAreClampedToTheirLimits) {
  const BoundCase& c = GetParam();
  WriteAsset(c.asset);
  // Must exist before the first getter, because the clamping warnings are logged while the asset
  // loads.
  Log::Capture log;
  EXPECT_EQ(TMKSettings::GetFadeDuration(), c.fade);
  EXPECT_EQ(TMKSettings::GetPlayableLevels(), c.levels);
  EXPECT_EQ(TMKSettings::GetTotalPlayers(), c.players);
  EXPECT_EQ(TMKSettings::GetTotalTops(), c.tops);
  EXPECT_EQ(static_cast<int>(log.Entries().size()), c.warnings);
}

// Limits are inclusive: 0 to 5 for the fade, 1 to 100 for levels, 1 to 64 for players and tops.
// Clamping has to happen before narrowing to int: 4294967296 is 2 to the power 32, so cut to 32
// bits it would become 0 and end up as 1 instead of 64. TotalTops 65 lies just one past its limit,
// while the values exactly at the limits give no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBounds,
    ::testing::Values(
        BoundCase{"InRange", R"({"FadeDuration": 0.5, "PlayableLevels": 12, "TotalPlayers": 5, "TotalTops": 9})", 0.5f,
                  12, 5, 9, 0},
        BoundCase{"HugeValuesClamped",
                  R"({"FadeDuration": 1e30, "PlayableLevels": 1e12, "TotalPlayers": 4294967296, "TotalTops": 65})",
                  5.0f, 100, 64, 64, 4},
        BoundCase{"NegativeValuesClamped",
                  R"({"FadeDuration": -2, "PlayableLevels": 0, "TotalPlayers": -1, "TotalTops": -1e300})", 0.0f, 1, 1,
                  1, 4},
        BoundCase{"AtTheLimits", R"({"FadeDuration": 5, "PlayableLevels": 100, "TotalPlayers": 64, "TotalTops": 1})",
                  5.0f, 100, 64, 1, 0}),
    CaseName());

TEST_F(TMKSettingsTest, AClampedValueSaysWhatItWasAndWhatIsUsed) {
  WriteAsset(R"({"FadeDuration": 1e30})");
  Log::Capture log;
  EXPECT_EQ(TMKSettings::GetFadeDuration(), 5.0f);
  // The message must carry the value as read, the permitted range and the replacement, so someone
  // editing the asset can find the bad field.
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "TMKSettings: field FadeDuration is 1e+30, outside 0..5; using 5"));
}

TEST_F(TMKSettingsTest, FieldsOfTheWrongTypeKeepTheirDefaultsAndTheRestLoads) {
  // Types are strict: 0 is not taken as false for LockLevels, which stays true. Category 99 is a
  // number but no known category, so Action stays, while Brand 2 is valid and does replace the
  // default brand. In the sequence, the object is kept and the bare 7 is dropped, leaving one
  // entry.
  WriteAsset(R"({"PlayableLevels": "many", "TotalTops": 9, "LockLevels": 0, "Brand": 2, "Category": 99,
                 "AdvertisementSequence": [{"SceneName": 5, "AdType": 1, "SequenceID": 3, "Use": true}, 7]})");
  Log::Capture log;
  EXPECT_EQ(TMKSettings::GetPlayableLevels(), 10);
  EXPECT_EQ(TMKSettings::GetTotalTops(), 9);
  EXPECT_TRUE(TMKSettings::GetLevelLockStatus());
  EXPECT_EQ(TMKSettings::GetProjectBrand(), "Quarrytop");
  EXPECT_EQ(TMKSettings::Instance()->Category, TMKSettings::ProjectCategory::Action);
  EXPECT_EQ(TMKSettings::Instance()->AdvertisementSequence.size(), 1u);
  EXPECT_TRUE(
      log.Contains(Log::Level::Warning, "TMKSettings: field PlayableLevels has the wrong type; keeping its default"));
  EXPECT_TRUE(
      log.Contains(Log::Level::Warning, "TMKSettings: field LockLevels has the wrong type; keeping its default"));
}

TEST_F(TMKSettingsTest, TheShippedAssetLoads) {
  // Moves the root away from the test's own folder; the Unload after it makes the next getter read
  // from the new place.
  Resources::SetAssetRoot("");
  TMKSettings::Unload();
  // The default fade is 0, so 0.25 proves that the asset was really read; the level count of 10
  // equals its default and could not show that.
  EXPECT_EQ(TMKSettings::GetFadeDuration(), 0.25f);
  EXPECT_EQ(TMKSettings::GetPlayableLevels(), 10);
  EXPECT_GE(TMKSettings::GetTotalPlayers(), 1);
  EXPECT_GE(TMKSettings::GetTotalTops(), 1);
  EXPECT_FALSE(TMKSettings::GetUserSignature().empty());
  EXPECT_FALSE(TMKSettings::GetRateUsURL().empty());
  EXPECT_EQ(TMKSettings::Instance()->AdConfigServer, "") << "the shipped game asks no server";
  for (const auto& entry : TMKSettings::Instance()->AdvertisementSequence) {
    // Turns the scene into its name and back, so an entry whose scene has no recognised name fails
    // here.
    EXPECT_TRUE(ScenesFromName(ToString(entry.SceneName)).has_value());
  }
}

TEST_F(TMKSettingsTest, TheAssetIsReadOnceAndRunTimeChangesStayInMemory) {
  WriteAsset(R"({"TotalTops": 5, "EnableAdvertisements": false})");
  EXPECT_EQ(TMKSettings::GetTotalTops(), 5);
  TMKSettings::SetTotalTops(8);
  TMKSettings::SetTotalPlayers(4);
  TMKSettings::SetAdvertisementsEnabled(true);
  TMKSettings::SetCrossPromoEnabled(true);
  // Changes the file behind the loaded object. It also leaves out EnableAdvertisements, so after
  // the unload that flag comes from its default.
  WriteAsset(R"({"TotalTops": 6})");
  EXPECT_EQ(TMKSettings::GetTotalTops(), 8) << "not read again while loaded";
  EXPECT_EQ(TMKSettings::GetTotalPlayers(), 4);
  EXPECT_TRUE(TMKSettings::IsAdvertisementsEnabled());
  EXPECT_TRUE(TMKSettings::IsCrossPromoEnabled());
  EXPECT_EQ(TMKSettings::Instance(), TMKSettings::Instance());
  TMKSettings::Unload();  // the next launch
  // The 6 comes from the rewritten file, which shows that the 8 set at run time was never saved to
  // it.
  EXPECT_EQ(TMKSettings::GetTotalTops(), 6);
  EXPECT_FALSE(TMKSettings::IsAdvertisementsEnabled());
}

TEST_F(TMKSettingsTest, ASceneWithoutAnEntryShowsNetworkAdvertsWithSequenceZero) {
  WriteAsset(R"({"AdvertisementSequence": [{"SceneName": 2, "AdType": 2, "SequenceID": 4, "Use": false}]})");
  // The only entry belongs to another scene, so GamePlay gets the fallback in all three lookups:
  // network adverts, sequence 0 and adverts on.
  EXPECT_EQ(TMKSettings::GetCurrentSceneAdType(Scenes::GamePlay), AdTypes::NetworkAd);
  EXPECT_EQ(TMKSettings::GetCurrentSceneSequenceID(Scenes::GamePlay), 0);
  EXPECT_TRUE(TMKSettings::GetCurrentSceneAdStatus(Scenes::GamePlay));
  // The entry has Use set to false, yet its type is still returned: callers have to ask for the
  // status separately.
  EXPECT_EQ(TMKSettings::GetCurrentSceneAdType(Scenes::MainMenu), AdTypes::Both);
}

TEST_F(TMKSettingsTest, TheLastEntryForASceneDecidesAllThreeLookups) {
  // A reference into the live singleton: edits are seen by the lookups at once, and it must not be
  // used after an Unload.
  auto& sequence = TMKSettings::Instance()->AdvertisementSequence;
  // The two GamePlay entries differ in every other field, so a lookup that stopped at the first
  // match, or mixed the two, would give 1, CrossPromo or true.
  sequence = {{true, Scenes::GamePlay, AdTypes::CrossPromo, 1},
              {true, Scenes::MainMenu, AdTypes::NetworkAd, 9},
              {false, Scenes::GamePlay, AdTypes::Both, 4}};
  EXPECT_EQ(TMKSettings::GetCurrentSceneAdType(Scenes::GamePlay), AdTypes::Both);
  EXPECT_EQ(TMKSettings::GetCurrentSceneSequenceID(Scenes::GamePlay), 4);
  EXPECT_FALSE(TMKSettings::GetCurrentSceneAdStatus(Scenes::GamePlay));
  EXPECT_EQ(TMKSettings::GetCurrentSceneSequenceID(Scenes::MainMenu), 9);
}

TEST_F(TMKSettingsTest, SetAdvertisementSequenceChangesEveryEntryOfTheNamedSceneOnly) {
  auto& sequence = TMKSettings::Instance()->AdvertisementSequence;
  sequence = {{true, Scenes::GamePlay, AdTypes::NetworkAd, 1},
              {true, Scenes::MainMenu, AdTypes::NetworkAd, 2},
              {true, Scenes::GamePlay, AdTypes::NetworkAd, 3}};
  // Copies the entries into tuples, which can be compared as a whole, so a change to any field, to
  // the order or to the number of entries is caught.
  auto snapshot = [&] {
    std::vector<std::tuple<bool, int, AdTypes, Scenes>> out;
    for (const auto& e : sequence) out.emplace_back(e.Use, e.SequenceID, e.AdType, e.SceneName);
    return out;
  };
  const auto before = snapshot();
  // Names must match exactly: wrong case or a trailing space finds no scene, changes nothing and
  // returns 0.
  for (const char* unknown : {"Arena", "gameplay", "", "GamePlay "}) {
    EXPECT_EQ(TMKSettings::SetAdvertisementSequence(unknown, false, AdTypes::Both), 0);
    EXPECT_EQ(snapshot(), before) << "'" << unknown << "' names no scene";
  }
  // The result is the number of entries changed, here the first and the third.
  EXPECT_EQ(TMKSettings::SetAdvertisementSequence("GamePlay", false, AdTypes::CrossPromo), 2);
  using E = std::tuple<bool, int, AdTypes, Scenes>;
  // Use and AdType are overwritten, while the sequence numbers 1 and 3 and the MainMenu entry stay
  // as they were.
  EXPECT_EQ(snapshot(), (std::vector<E>{E{false, 1, AdTypes::CrossPromo, Scenes::GamePlay},
                                        E{true, 2, AdTypes::NetworkAd, Scenes::MainMenu},
                                        E{false, 3, AdTypes::CrossPromo, Scenes::GamePlay}}));
  TMKSettings::SetAdvertisementSequence("LevelSelection", true, AdTypes::Both);
  EXPECT_EQ(sequence.size(), 3u) << "no entry is added";

  // The use flag alone leaves the types and the other scenes as they are.
  EXPECT_EQ(TMKSettings::SetAdvertisementUse("GamePlay", true), 2);
  EXPECT_EQ(TMKSettings::SetAdvertisementUse("Arena", false), 0);
  EXPECT_EQ(snapshot(), (std::vector<E>{E{true, 1, AdTypes::CrossPromo, Scenes::GamePlay},
                                        E{true, 2, AdTypes::NetworkAd, Scenes::MainMenu},
                                        E{true, 3, AdTypes::CrossPromo, Scenes::GamePlay}}));
}

TEST_F(TMKSettingsTest, AmazonDevicesGetTheAmazonLinks) {
  WriteAsset(R"({"GooglePlay_RateUs": "gp-rate", "Amazon_RateUs": "amz-rate",
                 "GooglePlay": "gp-more", "AmazonStore": "amz-more"})");
  struct Case {
    const char* model;
    bool amazon;
  };
  // The word may stand anywhere in the model, as in "Fire by Amazon", but only the spellings
  // "Amazon" and "amazon" count; all capitals do not match.
  const Case cases[] = {{"Amazon KFMUWI", true}, {"amazon fire hd 10", true}, {"Fire by Amazon", true},
                        {"Pixel 7", false},      {"AMAZON KFTRWI", false},    {"Linux Desktop", false}};
  for (const Case& c : cases) {
    // No Unload is needed between cases, because the model is looked up on each call and not
    // stored with the settings.
    DeviceInfo::SetModel(c.model);
    EXPECT_EQ(TMKSettings::IsAmazonDevice(), c.amazon) << c.model;
    EXPECT_EQ(TMKSettings::GetRateUsURL(), c.amazon ? "amz-rate" : "gp-rate") << c.model;
    EXPECT_EQ(TMKSettings::GetMoreFunURL(), c.amazon ? "amz-more" : "gp-more") << c.model;
  }
}

TEST_F(TMKSettingsTest, KitMessagesAppearOnlyWithLogsEnabled) {
  WriteAsset(R"({"EnableLogs": false})");
  {
    // The settings load inside this capture too, so an empty log also shows that a valid asset
    // loads silently.
    Log::Capture log;
    TMKSettings::ShowWarning("quiet");
    TMKSettings::ShowMessage("quiet");
    TMKSettings::ShowError("quiet");
    EXPECT_TRUE(log.Entries().empty());
  }
  WriteAsset(R"({"EnableLogs": true})");
  // EnableLogs false is still held in memory; without this the new asset would be ignored and the
  // messages below would stay hidden.
  TMKSettings::Unload();
  Log::Capture log;
  TMKSettings::ShowWarning("Level not found");
  TMKSettings::ShowMessage("hello");
  TMKSettings::ShowError("broken");
  ASSERT_EQ(log.Entries().size(), 3u);
  // All three methods write at Info level with the same prefix, so a kit warning or error never
  // counts as a Warning entry in the log.
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Tamsel: Level not found"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Tamsel: hello"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Tamsel: broken"));
}

}  // namespace
