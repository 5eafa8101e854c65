/*
 * Exercises the whole life of the save file: first start, save, reload, reset, upgrade and failed
 * reads or writes. Most tests put a file in the data folder, start a session as a new process
 * would, and then compare the record in memory, the bytes on disk and the captured log lines.
 * Later tests build on one fixture, whose stored progress and reset check they share through
 * SaveData::Instance and the save path. The log capture has to exist before the session starts,
 * since loading happens inside that start. Tables of edits and damaged values separate what is
 * accepted, what is mended and what resets the progress.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "platform/device/DamagedFile.h"
#include "platform/device/Preferences.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/device/EndedProcess.h"
#include "tests/device/Fifo.h"
#include "tests/device/FileSizeLimit.h"
#include "tests/support/CaseName.h"
#include "tests/support/OlderBuildFiles.h"
#include "tests/support/TestWorld.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Compared as a whole message, so a change of wording in the game must be made here too. Tests
// that expect no reset look for the absence of this exact text and would pass unnoticed if the two
// drifted apart.
const char* kModified = "Save file modification detected, Resetting your progress !";

// Starts with no session running: a test first prepares the folder, then calls StartSession
// itself. That is what lets it plant a file for the load to find.
class SaveLoadTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    path = dataDir + "/SavedGame.json";
  }
  // A new process starting its session.
  void StartSession() {
    // The engine is reset before the game is initialized, so that the load in InitializeGame does
    // not run on top of the previous session's engine state.
    Engine::Get().Reset();
    GameManager::Instance().InitializeGame();
  }
  // An absent or unreadable file gives "" just as an empty one does. A test that must tell them
  // apart also checks that the path exists.
  std::string FileText() const { return TextFile::Read(path).value_or(""); }
  // The damaged saves kept aside, oldest first.
  std::vector<std::string> KeptCopies() const {
    // Directory iteration has no fixed order, so each copy gets a sort key made from the time
    // stamp and counter in its name. A name without a counter counts as 1.
    std::vector<std::pair<std::string, std::string>> copies;  // (order, path)
    const std::regex name(R"(SavedGame\.json\.broken-(\d{8}T\d{6}Z)(?:-(\d+))?)");
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
      std::smatch m;
      const std::string file = e.path().filename().string();
      if (!std::regex_match(file, m, name)) continue;
      const int counter = m[2].matched ? std::stoi(m[2].str()) : 1;
      // The counter is padded to four digits so that text order is number order: a second copy
      // ends in -0002 and a tenth in -0010, where plain "10" would sort before "2". The stamp has
      // 16 characters, so the usual key takes 21 and the terminator, well within the buffer.
      char order[32];
      std::snprintf(order, sizeof order, "%s-%04d", m[1].str().c_str(), counter);
      copies.emplace_back(order, e.path().string());
    }
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> paths;
    for (auto& c : copies) paths.push_back(c.second);
    return paths;
  }
  // Throws if the text is not JSON, so it is meant for files the game has just written. The
  // ordered type keeps the members in file order, which the member list check in the first-start
  // test depends on.
  ordered_json FileJson() const { return ordered_json::parse(FileText()); }
  // A failed ASSERT returns from this helper only; the calling test records the failure but runs
  // on.
  void WriteFile(const std::string& text) const { ASSERT_TRUE(TextFile::Write(path, text)); }
  // A session with real progress in the file, as play would leave it.
  void SaveSomeProgress() {
    // Later tests rely on these values. Coins 420 and Level 3 are how they recognise that progress
    // survived, and the edit tables change element 1 of the top, character and star lists and the
    // shield count, so those entries have to exist and differ from the edited values.
    StartSession();
    SaveData& d = *SaveData::Instance;
    d.Level = 3;
    d.Coins = 420;
    d.CurrentTop = 2;
    d.isTopUnlocked = {true, false, true};
    d.isPlayerUnlocked = {true, true};
    d.isCharacterUnlocked = {true, false, true};
    d.StoreItems = {{"shield", 2}};
    d.LevelStars = {3, 1};
    TMK_SaveLoad::SaveProgress();
  }
  static bool IsDefault(const SaveData& d) {
    // A new SaveData supplies the scalar defaults, so a changed default needs no change here. The
    // lists must be empty, and hashOfSaveData is left out because a default record that has been
    // saved carries a hash.
    const SaveData def;
    return d.MusicVolume == def.MusicVolume && d.SFXVolume == def.SFXVolume && d.Vibration == def.Vibration &&
           d.RemoveAds == def.RemoveAds && d.Level == def.Level && d.Coins == def.Coins &&
           d.CurrentPlayer == def.CurrentPlayer && d.CurrentTop == def.CurrentTop &&
           d.PellamAdsCounter == def.PellamAdsCounter &&
           d.PellamAdsConditionalCounter == def.PellamAdsConditionalCounter && d.isPlayerUnlocked.empty() &&
           d.isTopUnlocked.empty() && d.isCharacterUnlocked.empty() && d.StoreItems.empty() && d.LevelStars.empty();
  }
  // The file verifies: a further session loads it without a reset.
  void ExpectFileVerifies() {
    // Starts another session, so unsaved changes in memory are gone afterwards and
    // SaveData::Instance holds what the file held. The byte comparison also catches a load that
    // quietly upgraded or mended the file, which the warning check alone would let through.
    Log::Capture log;
    std::string before = FileText();
    StartSession();
    EXPECT_FALSE(log.Contains(Log::Level::Warning, kModified));
    EXPECT_EQ(FileText(), before);
  }
  // The reset: defaults in memory and on disk, the warning, then the load line.
  void ExpectReset(const Log::Capture& log, const std::string& what) {
    // Expects `log` to have been opened just before the session that did the reset, and the folder
    // to have held no earlier kept copy: exactly three entries and one copy are allowed. It ends
    // with a further session through ExpectFileVerifies.
    EXPECT_TRUE(IsDefault(*SaveData::Instance)) << what;
    EXPECT_EQ(log.Entries().size(), 3u) << what;
    if (log.Entries().size() == 3u) {
      EXPECT_EQ(log.Entries()[0].level, Log::Level::Warning) << what;
      EXPECT_EQ(log.Entries()[0].message, kModified) << what;
      const std::vector<std::string> kept = KeptCopies();
      EXPECT_EQ(kept.size(), 1u) << what;
      if (!kept.empty()) {
        EXPECT_EQ(log.Entries()[1].message, "The damaged save is kept as " + kept.back()) << what;
      }
      // With no copy found, the "?" makes the comparison fail; an empty path here would agree with
      // an empty answer and hide the loss.
      EXPECT_EQ(TMK_SaveLoad::DamagedSaveKeptAs(), kept.empty() ? "?" : kept.back()) << what;
      EXPECT_EQ(log.Entries()[2].level, Log::Level::Info) << what;
      EXPECT_EQ(log.Entries()[2].message, "Game Load Successful --> " + path) << what;
    }
    // Indexing an absent member of this non-const object adds a null, so a record lacking "Coins"
    // fails the comparison instead of throwing.
    ordered_json j = FileJson();
    EXPECT_EQ(j["Coins"], 0) << what;
    EXPECT_EQ(j["Level"], 1) << what;
    EXPECT_EQ(j["isTopUnlocked"], ordered_json::array()) << what;
    ExpectFileVerifies();
  }
  std::string path;
};

// Other tests compare a stored hash with HashGenerator's own answer, which would still agree if
// the algorithm or the letter case changed. These fixed digests would not, and with a different
// digest existing saves would no longer verify.
TEST_F(SaveLoadTest, HashGeneratorIsLowerCaseSha256OfTheUtf8Bytes) {
  EXPECT_EQ(TMK_SaveLoad::HashGenerator(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(TMK_SaveLoad::HashGenerator("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SaveLoadTest, TheFirstStartWritesTheDefaultRecord) {
  Log::Capture log;
  StartSession();
  EXPECT_EQ(TMK_SaveLoad::GetSavePath(), path);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "New Game Creation Successful --> " + path));

  const std::string text = FileText();
  ASSERT_FALSE(text.empty());
  // A UTF-8 byte-order mark would put the byte 0xEF first, so checking for the brace rules it out.
  EXPECT_EQ(text[0], '{') << "UTF-8 without a byte-order mark";
  EXPECT_NE(text.find('\n'), std::string::npos) << "pretty-printed";
  ordered_json j = FileJson();
  std::vector<std::string> members;
  // The keys are collected in file order, so this pins the order of the members as well as their
  // names. Adding a saved member means extending the list at the right place.
  for (const auto& item : j.items()) members.push_back(item.key());
  EXPECT_EQ(members, (std::vector<std::string>{"MusicVolume", "SFXVolume", "Vibration", "RemoveAds", "Level", "Coins",
                                               "CurrentPlayer", "CurrentTop", "PellamAdsCounter",
                                               "PellamAdsConditionalCounter", "isPlayerUnlocked", "isTopUnlocked",
                                               "isCharacterUnlocked", "StoreItems", "LevelStars", "hashOfSaveData"}));
  EXPECT_EQ(j["MusicVolume"], 1);
  EXPECT_EQ(j["SFXVolume"], 1);
  EXPECT_EQ(j["Vibration"], true);
  EXPECT_EQ(j["RemoveAds"], false);
  EXPECT_EQ(j["Level"], 1);
  EXPECT_EQ(j["Coins"], 0);
  EXPECT_EQ(j["CurrentPlayer"], 0);
  EXPECT_EQ(j["CurrentTop"], 0);
  EXPECT_EQ(j["PellamAdsCounter"], 1);
  EXPECT_EQ(j["PellamAdsConditionalCounter"], 1);
  EXPECT_EQ(j["isPlayerUnlocked"], ordered_json::array());
  EXPECT_EQ(j["isTopUnlocked"], ordered_json::array());
  EXPECT_EQ(j["isCharacterUnlocked"], ordered_json::array());
  EXPECT_EQ(j["StoreItems"], ordered_json::object());
  EXPECT_EQ(j["LevelStars"], ordered_json::array());
  // The pattern has to match the whole string: exactly 64 lower-case hex digits. The hash is then
  // recomputed from SaveObjectJSON, the protected form of the record, and not from the text of the
  // file.
  const std::string hash = j["hashOfSaveData"].get<std::string>();
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{64}"))) << hash;
  EXPECT_EQ(hash, TMK_SaveLoad::HashGenerator(TMK_SaveLoad::SaveObjectJSON()));
}

TEST_F(SaveLoadTest, TheHashCoversTheProtectedFormOnly) {
  StartSession();
  SaveData& d = *SaveData::Instance;
  d.MusicVolume = 0.25f;
  d.SFXVolume = 0.5f;
  d.Vibration = false;
  d.Coins = 30;
  ordered_json protectedForm = ordered_json::parse(TMK_SaveLoad::SaveObjectJSON());
  EXPECT_EQ(protectedForm["MusicVolume"], 1);
  EXPECT_EQ(protectedForm["SFXVolume"], 1);
  EXPECT_EQ(protectedForm["Vibration"], true);
  EXPECT_EQ(protectedForm["Coins"], 30);
  EXPECT_EQ(protectedForm["hashOfSaveData"], "");
  const std::string withVolumes = TMK_SaveLoad::SaveObjectJSON();
  d.MusicVolume = 0.75f;
  EXPECT_EQ(TMK_SaveLoad::SaveObjectJSON(), withVolumes) << "volumes do not change the hash";
}

// The log must hold the load line alone: an extra entry would mean the game's own file had been
// taken for damaged, outdated or out of range.
TEST_F(SaveLoadTest, SavedProgressComesBackInTheNextSession) {
  SaveSomeProgress();
  Log::Capture log;
  StartSession();
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Game Load Successful --> " + path));
  const SaveData& d = *SaveData::Instance;
  EXPECT_EQ(d.Level, 3);
  EXPECT_EQ(d.Coins, 420);
  EXPECT_EQ(d.CurrentTop, 2);
  EXPECT_EQ(d.isTopUnlocked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(d.isPlayerUnlocked, (std::vector<bool>{true, true}));
}

// One hand edit of a saved file: the text to write, made from the file as the game left it.
struct FileEdit {
  const char* name;
  // Takes the JSON by value, so an edit may change its argument freely without touching the
  // caller's copy.
  std::function<std::string(ordered_json)> rewrite;
  friend void PrintTo(const FileEdit& c, std::ostream* os) { *os << c.name; }
};

// The lambda keeps `key` as a pointer, so it must outlive the test case; the callers pass string
// literals. The value is copied into the lambda.
FileEdit Set(const char* name, const char* key, const ordered_json& value) {
  return {name, [key, value](ordered_json j) {
            j[key] = value;
            return j.dump(4);
          }};
}

// For edits that a single assignment to a top-level member cannot express, such as changing one
// list element or erasing a member.
FileEdit Change(const char* name, const std::function<void(ordered_json&)>& change) {
  return {name, [change](ordered_json j) {
            change(j);
            return j.dump(4);
          }};
}

// For edits of the raw text, whose result need not be JSON at all. `valid` is the saved record
// written out again with an indent of 4, and a maker may ignore it.
FileEdit Text(const char* name, const std::function<std::string(const std::string& valid)>& make) {
  return {name, [make](const ordered_json& j) { return make(j.dump(4)); }};
}

class FileEditTest : public SaveLoadTest, public ::testing::WithParamInterface<FileEdit> {
 protected:
  // Saves progress first, then replaces the file with the edited text. The session from that save
  // is still in memory, so the test must call StartSession before it looks at the loaded record.
  // The text is returned for byte comparisons.
  std::string ApplyEdit() {
    SaveSomeProgress();
    std::string text = GetParam().rewrite(FileJson());
    WriteFile(text);
    return text;
  }
};

using ProtectedEditTest = FileEditTest;

// The suite name is an alias of FileEditTest. Each alias gives GoogleTest a separate suite over
// the same fixture, so that protected edits, free edits and damage can have their own tables and
// expectations.
TEST_P(ProtectedEditTest, EditingAProtectedValueByHandResetsTheProgress) {
  ApplyEdit();
  Log::Capture log;
  StartSession();
  ExpectReset(log, GetParam().name);
}

// Apart from the last three cases, the edits leave the stored hash alone and change what it
// covers: Coins goes from 420 to 999 while the hash still belongs to 420. Erasing a member counts
// as a change too, so a list cannot be dropped to pass as an older record. A new protected member
// needs its own cases here.
INSTANTIATE_TEST_SUITE_P(
    Fields, ProtectedEditTest,
    ::testing::Values(Set("Coins raised", "Coins", 999), Set("Level raised", "Level", 10),
                      Set("RemoveAds set", "RemoveAds", true), Set("CurrentPlayer", "CurrentPlayer", 1),
                      Set("CurrentTop", "CurrentTop", 0), Set("PellamAdsCounter", "PellamAdsCounter", 2),
                      Set("PellamAdsConditionalCounter", "PellamAdsConditionalCounter", 0),
                      Change("top unlocked", [](ordered_json& j) { j["isTopUnlocked"][1] = true; }),
                      Change("player list grown", [](ordered_json& j) { j["isPlayerUnlocked"].push_back(true); }),
                      Change("character unlocked", [](ordered_json& j) { j["isCharacterUnlocked"][1] = true; }),
                      Change("characters dropped", [](ordered_json& j) { j.erase("isCharacterUnlocked"); }),
                      Change("store items raised", [](ordered_json& j) { j["StoreItems"]["shield"] = 99; }),
                      Change("store item added", [](ordered_json& j) { j["StoreItems"]["extra_time"] = 1; }),
                      Change("store items dropped", [](ordered_json& j) { j.erase("StoreItems"); }),
                      Change("stars raised", [](ordered_json& j) { j["LevelStars"][1] = 3; }),
                      Change("stars for a level not won", [](ordered_json& j) { j["LevelStars"].push_back(2); }),
                      Change("stars dropped", [](ordered_json& j) { j.erase("LevelStars"); }),
                      Change("hash missing", [](ordered_json& j) { j.erase("hashOfSaveData"); }),
                      Change("hash upper-cased",
                             [](ordered_json& j) {
                               // The digits still spell the same number, but the hash is compared
                               // as text, so upper case does not verify. The cast to unsigned char
                               // is needed because toupper is undefined for negative values other
                               // than EOF.
                               std::string h = j["hashOfSaveData"];
                               for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                               j["hashOfSaveData"] = h;
                             }),
                      Set("hash emptied", "hashOfSaveData", "")),
    CaseName());

using FreeEditTest = FileEditTest;

// Accepting the file is not enough: its bytes must also stay as the player wrote them, so a load
// may not tidy the layout or the member order. The new volumes themselves are checked in
// ChangedVolumesAreLoadedAsStored.
TEST_P(FreeEditTest, VolumesVibrationAndLayoutMayChange) {
  const std::string text = ApplyEdit();
  Log::Capture log;
  StartSession();
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Game Load Successful --> " + path));
  EXPECT_EQ(SaveData::Instance->Coins, 420);
  EXPECT_EQ(SaveData::Instance->Level, 3);
  EXPECT_EQ(FileText(), text) << "an accepted file is left as it is";
}

// The last three cases change only spacing or member order. They pass because the hash is not
// taken over the file's text, so the loader has to read the values first and verify them
// afterwards.
INSTANTIATE_TEST_SUITE_P(Edits, FreeEditTest,
                         ::testing::Values(Set("SFXVolume", "SFXVolume", 0.3), Set("MusicVolume", "MusicVolume", 0),
                                           Set("Vibration", "Vibration", false),
                                           FileEdit{"re-indented",
                                                    [](const ordered_json& j) { return j.dump(1, '\t'); }},
                                           FileEdit{"on one line", [](const ordered_json& j) { return j.dump(); }},
                                           FileEdit{"members reordered",
                                                    [](const ordered_json& j) {
                                                      nlohmann::json sorted = j;  // std::map order: alphabetical
                                                      return sorted.dump(3);
                                                    }}),
                         CaseName());

TEST_F(SaveLoadTest, ChangedVolumesAreLoadedAsStored) {
  SaveSomeProgress();
  ordered_json j = FileJson();
  j["SFXVolume"] = 0.3;
  j["MusicVolume"] = 0.6;
  j["Vibration"] = false;
  WriteFile(j.dump(2));
  StartSession();
  // The file holds 0.3 as a decimal read in double precision, while the record keeps a float, so
  // the comparison allows for rounding.
  EXPECT_FLOAT_EQ(SaveData::Instance->SFXVolume, 0.3f);
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.6f);
  EXPECT_FALSE(SaveData::Instance->Vibration);
}

// `stored` is JSON rather than a float because several cases do not fit one: 1e39 lies above the
// largest float, about 3.4e38.
struct VolumeCase {
  const char* name;
  ordered_json stored;
  float loaded;
  friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
};

class StoredVolumes : public SaveLoadTest, public ::testing::WithParamInterface<VolumeCase> {};

// Out-of-range volumes are corrected without the reset warning, since the hash does not cover
// them. The expected values 0, 0.25 and 1 are exact in binary, so plain equality holds for the
// float in memory and for the double read back from the file.
TEST_P(StoredVolumes, AreClampedToZeroToOneAndKeepTheProgress) {
  SaveSomeProgress();
  ordered_json j = FileJson();
  j["MusicVolume"] = GetParam().stored;
  j["SFXVolume"] = GetParam().stored;
  WriteFile(j.dump(4));
  Log::Capture log;
  StartSession();
  EXPECT_FALSE(log.Contains(Log::Level::Warning, kModified));
  EXPECT_EQ(SaveData::Instance->Coins, 420);
  EXPECT_EQ(SaveData::Instance->MusicVolume, GetParam().loaded);
  EXPECT_EQ(SaveData::Instance->SFXVolume, GetParam().loaded);
  // The next save writes the volume as it is used.
  TMK_SaveLoad::SaveProgress();
  EXPECT_EQ(FileJson()["MusicVolume"].get<double>(), GetParam().loaded);
}

// The largest unsigned case guards the integer path: taken as a signed 64-bit number it would turn
// into -1 and be clamped to silence instead of full volume.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredVolumes,
    ::testing::Values(VolumeCase{"HugeIsFull", 1e39, 1.0f}, VolumeCase{"HugeNegativeIsSilent", -1e39, 0.0f},
                      VolumeCase{"AboveOneIsFull", 7, 1.0f}, VolumeCase{"BelowZeroIsSilent", -0.5, 0.0f},
                      VolumeCase{"InRangeIsKept", 0.25, 0.25f},
                      VolumeCase{"LargestUnsignedIsFull", ordered_json(std::uint64_t{18446744073709551615u}), 1.0f}),
    CaseName());

// Volumes such as 0.1 and 1/3 have no exact binary form, and 1e-7 is small enough to invite
// exponent notation. Each must survive writing and reading without drifting, or an untouched
// record would give different bytes from one save to the next.
TEST_F(SaveLoadTest, TheWriterIsByteStable) {
  const float volumes[] = {0.0f, 0.1f, 0.7f, 1.0f / 3.0f, 1e-7f, 0.999999f};
  for (float v : volumes) {
    StartSession();
    SaveData::Instance->MusicVolume = v;
    SaveData::Instance->SFXVolume = 1.0f - v;
    SaveData::Instance->Coins = 77;
    TMK_SaveLoad::SaveProgress();
    // Three writes are compared with this text: a second save in the same session, then a save
    // after a reload. The last one catches a value that changes slightly on its way through the
    // file.
    const std::string first = FileText();
    const std::string hash = SaveData::Instance->hashOfSaveData;
    TMK_SaveLoad::SaveProgress();
    EXPECT_EQ(FileText(), first) << "two saves of the same record, volume " << v;
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, hash);

    Log::Capture log;
    StartSession();
    EXPECT_FALSE(log.Contains(Log::Level::Warning, kModified)) << "volume " << v;
    EXPECT_EQ(SaveData::Instance->MusicVolume, v) << "floats come back exactly";
    TMK_SaveLoad::SaveProgress();
    EXPECT_EQ(FileText(), first) << "load then save writes the same bytes, volume " << v;
  }
}

TEST_F(SaveLoadTest, ASaveOfWhatTheFileAlreadyHoldsLeavesTheFileAsItIs) {
  StartSession();
  SaveData::Instance->Coins = 77;
  ASSERT_TRUE(TMK_SaveLoad::SaveProgress());
  const std::string first = FileText();
  // Every write goes through a new file renamed over the old one, so the file's inode tells.
  auto inode = [this] {
    // Returns 0 when stat fails. The ASSERT_NE on the first reading rules that value out, so a
    // file that vanished later cannot pass for an unchanged one.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const ino_t written = inode();
  ASSERT_NE(written, 0u);
  EXPECT_TRUE(TMK_SaveLoad::SaveProgress());
  // While a replacement file is being written the old one still exists, so the two cannot share an
  // inode number. An equal number therefore shows that no rename took place.
  EXPECT_EQ(inode(), written) << "the same record was written again";
  EXPECT_EQ(TMK_SaveLoad::SaveFailure(), "");

  // A change is written, and so is the record over a file changed or removed behind its back.
  SaveData::Instance->Coins = 78;
  EXPECT_TRUE(TMK_SaveLoad::SaveProgress());
  EXPECT_NE(FileText(), first);
  const std::string second = FileText();
  // Puts back the text with 77 coins while the record in memory holds 78. The save must compare
  // against the file as it is now; a check against the text it wrote last would skip the write and
  // leave the old coins on disk.
  ASSERT_TRUE(TextFile::Write(path, first));
  EXPECT_TRUE(TMK_SaveLoad::SaveProgress());
  EXPECT_EQ(FileText(), second);
  ASSERT_TRUE(TextFile::Delete(path));
  EXPECT_TRUE(TMK_SaveLoad::SaveProgress());
  EXPECT_EQ(FileText(), second);
}

// The hash already resets a file edited by hand; the reader on its own turns down a list
// holding an element of another kind, so such a list never reads as some other list.
TEST_F(SaveLoadTest, TheReaderTurnsDownAListWithAnElementOfAnotherKind) {
  // Each text holds an element that a lenient conversion would turn into something plausible: 2.5
  // into 2, true into 1, and 4294967296, which is 2 to the power 32, into 0 when cut to 32 bits.
  for (const char* text : {R"({"isPlayerUnlocked": [true, 1]})", R"({"isTopUnlocked": [false, "true"]})",
                           R"({"isCharacterUnlocked": [true, null]})", R"({"LevelStars": [3, 2.5]})",
                           R"({"LevelStars": [1, true]})", R"({"LevelStars": [4294967296]})"}) {
    SaveData d;
    // These starting values show that a refused text leaves the record untouched. Without them, a
    // reader that cleared or half filled a list before failing would not be noticed.
    d.LevelStars = {1};
    d.isTopUnlocked = {true};
    EXPECT_FALSE(TMK_SaveLoad::Deserialize(text, d)) << text;
    EXPECT_EQ(d.LevelStars, (std::vector<std::int32_t>{1})) << text;
    EXPECT_EQ(d.isTopUnlocked, (std::vector<bool>{true})) << text;
  }
  SaveData d;
  // A record with only two members is accepted by Deserialize, so absent members are no error at
  // this level. Resetting a current save with an erased member is left to the hash check.
  ASSERT_TRUE(TMK_SaveLoad::Deserialize(R"({"isTopUnlocked": [true, false], "LevelStars": [2, 3]})", d));
  EXPECT_EQ(d.isTopUnlocked, (std::vector<bool>{true, false}));
  EXPECT_EQ(d.LevelStars, (std::vector<std::int32_t>{2, 3}));
}

// The first call comes before any session, so there is no file and nothing may be logged. The
// second comes after a start has written one, and shows that the same call does remove it.
TEST_F(SaveLoadTest, DeleteProgressWithoutAFileIsSilent) {
  Log::Capture log;
  TMK_SaveLoad::DeleteProgress();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  StartSession();
  TMK_SaveLoad::DeleteProgress();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SaveLoadTest, TheMainMenuResetStartsANewGame) {
  SaveSomeProgress();
  // Both the record in memory and the file are replaced or removed before the load. With no file
  // left, LoadProgress takes the new-game path, which is why the creation line is expected and not
  // the load line.
  SaveData::Instance = std::make_unique<SaveData>();
  TMK_SaveLoad::DeleteProgress();
  Log::Capture log;
  TMK_SaveLoad::LoadProgress();
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "New Game Creation Successful --> " + path));
  EXPECT_EQ(FileJson()["Coins"], 0);
  ExpectFileVerifies();
}

using DamagedFileTest = FileEditTest;

// The kept copy must equal the damaged text byte for byte. The comparison sits inside EXPECT_TRUE
// so that a failure does not print both strings, which reach 8 MB in one case.
TEST_P(DamagedFileTest, AFileThatIsNotARecordIsResetWithoutACrashAndKeptAside) {
  const std::string damaged = ApplyEdit();
  Log::Capture log;
  StartSession();
  ExpectReset(log, GetParam().name);
  const std::vector<std::string> copies = KeptCopies();
  ASSERT_EQ(copies.size(), 1u);
  const std::optional<std::string> kept = TextFile::Read(copies[0]);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(*kept == damaged) << "the damaged bytes were not kept as they were";
}

// Several cases would match the stored hash if the reader converted them silently. Level
// 4294967299 is 2 to the power 32 plus 3, so cut to 32 bits it gives the saved Level 3; 3.5 would
// truncate to 3 as well, and the text "420" and the list 1, 0, 1 mirror the saved values. The
// types therefore have to be checked before the hash.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    ::testing::Values(Text("random bytes",
                           [](const std::string&) {
                             // The fixed seed gives the same 512 bytes on every run, so a failure
                             // can be repeated.
                             std::mt19937 gen(7);
                             std::string bytes;
                             for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(gen() & 0xff));
                             return bytes;
                           }),
                      Text("empty file", [](const std::string&) { return std::string(); }),
                      Text("cut in half", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }),
                      Text("a JSON array", [](const std::string&) { return std::string("[1, 2, 3]"); }),
                      Text("byte-order mark and garbage",
                           [](const std::string&) { return std::string("\xEF\xBB\xBF{\"Coins\": }"); }),
                      Set("Coins as text", "Coins", "420"), Set("Level as a fraction", "Level", 3.5),
                      Set("Level beyond 32 bits", "Level", 4294967299LL),
                      Set("unlocks as numbers", "isTopUnlocked", {1, 0, 1}),
                      Set("unlocks as an object", "isTopUnlocked", {{"a", true}}),
                      Set("Vibration as text", "Vibration", "yes"), Set("SFXVolume as text", "SFXVolume", "loud"),
                      Set("hash as a number", "hashOfSaveData", 5), Set("store items as a list", "StoreItems", {1, 2}),
                      Change("a store item count as text", [](ordered_json& j) { j["StoreItems"]["shield"] = "2"; }),
                      // Valid records, only too big or too deep to be the game's own.
                      Text("valid but over 1 MiB",
                           [](const std::string& valid) { return valid + std::string(1024 * 1024, ' '); }),
                      Change("nested 40 deep",
                             [](ordered_json& j) {
                               // Starts from an empty list and wraps it 40 times, which makes 41
                               // nested lists inside the record. The explicit array() call makes
                               // each step a list of one element.
                               ordered_json deep = ordered_json::array();
                               for (int i = 0; i < 40; ++i) deep = ordered_json::array({deep});
                               j["Extra"] = deep;
                             }),
                      Text("8 MB of brackets", [](const std::string&) { return std::string(8 << 20, '['); })),
    CaseName());

TEST_F(SaveLoadTest, AFailedFirstWriteLogsTheErrorInsteadOfANewGame) {
  Log::Capture log;
  {
    // The inner block ends the limit before the checks, so the later SaveProgress can write again.
    // The session must still start under the limit, and the error replaces the new-game line
    // rather than joining it.
    FileSizeLimit fullDisk(16);
    StartSession();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(log.Contains(Log::Level::Info, "New Game Creation Successful --> " + path));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Log::Level::Error);
  // This is the system's text for a write beyond the file size limit, so the reason shown comes
  // from the failed write itself.
  EXPECT_EQ(TMK_SaveLoad::SaveFailure(), "File too large");
  // The disk has room again: the next save is written and the failure is over.
  EXPECT_TRUE(TMK_SaveLoad::SaveProgress());
  EXPECT_EQ(TMK_SaveLoad::SaveFailure(), "");
  ExpectFileVerifies();
}

TEST_F(SaveLoadTest, AFailedSaveKeepsThePreviousFileAndLogsAnError) {
  SaveSomeProgress();
  const std::string previous = FileText();
  // The change makes the record differ from the file. An unchanged record would not be written at
  // all, and the limit would never be met.
  SaveData::Instance->Coins = 9000;
  Log::Capture log;
  {
    FileSizeLimit fullDisk(16);
    TMK_SaveLoad::SaveProgress();
  }
  EXPECT_EQ(FileText(), previous);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Log::Level::Error);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // reason after the colon is left open.
  EXPECT_EQ(log.Entries()[0].message.rfind("Cannot write " + path + ": ", 0), 0u) << log.Entries()[0].message;
  StartSession();
  EXPECT_EQ(SaveData::Instance->Coins, 420) << "the last good save is what the next session loads";
}

// Runs `check` as a user who may not read root's files: in a child that drops root's
// privileges when the test runs as root, in this process otherwise. The child's findings
// come back as its exit status and its output.
// The folder is given `folderMode` first (by default anyone may write in it).
void AsUnprivilegedUser(const std::string& folder, const std::function<std::string()>& check,
                        mode_t folderMode = 0777) {
  ::chmod(folder.c_str(), folderMode);
  // Without root the permission bits already apply, so the check runs here, and the sessions it
  // starts and the files it changes belong to this process.
  if (::geteuid() != 0) {
    std::string failure = check();
    EXPECT_EQ(failure, "");
    return;
  }
  // The child gets a copy of any output still in the buffers; flushing first keeps it from being
  // printed twice.
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to be given up first, because after setuid the process may no longer change
    // it. Status 77 is kept for a refused drop of privileges, apart from 1 for a failed check. The
    // child leaves through _exit so that it does not run the remaining tests or the parent's exit
    // handlers.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
    std::string failure = check();
    if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
    ::_exit(failure.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal, for instance by a crash in the load, has no exit status and must
  // not be read as a success.
  ASSERT_TRUE(WIFEXITED(status));
  // The skip returns from this helper only, so callers have to test IsSkipped() before they go on
  // to their own checks.
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root privileges here (setuid refused)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's output above";
}

TEST_F(SaveLoadTest, AFileThatCannotBeReadIsLeftUntouchedAndPlayGoesOnWithTheDefaults) {
  SaveSomeProgress();
  const std::string before = FileText();
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // The folder is open to everyone, so renaming a new file over the unreadable one would be
  // allowed. The refusal therefore has to come from the game. Findings are returned as text
  // because an EXPECT that fails in a forked child would not reach the parent's results.
  AsUnprivilegedUser(dataDir, [this]() -> std::string {
    Log::Capture log;
    StartSession();
    const std::string error =
        "Cannot read " + path + ": Permission denied; playing on with a new game, the file is left untouched";
    if (log.Entries().size() != 1 || !log.Contains(Log::Level::Error, error)) return "the load did not log: " + error;
    if (!IsDefault(*SaveData::Instance)) return "the session did not start from the defaults";
    // Gives the session something to save, so the refusal is tested on a record that has changed.
    SaveData::Instance->AddCoins(200);
    if (TMK_SaveLoad::SaveProgress()) return "a save wrote over the unreadable file";
    if (TMK_SaveLoad::SaveFailure().empty()) return "the refused save gave no reason";
    return "";
  });
  // On a skip the check never ran, so there is nothing to compare. Otherwise the file must be made
  // readable again first, since FileText would return "" for it.
  if (IsSkipped()) return;
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(FileText(), before) << "the unreadable file was changed";
  // Readable again in a later run: the progress is all there.
  StartSession();
  EXPECT_EQ(SaveData::Instance->Coins, 420);
}

// A save as the last release wrote it, progress and volumes included.
constexpr const char* kReleasedSave = R"({
    "MusicVolume": 0.35,
    "SFXVolume": 0.6,
    "Vibration": false,
    "RemoveAds": false,
    "Level": 4,
    "Coins": 1234,
    "CurrentPlayer": 2,
    "CurrentTop": 3,
    "PellamAdsCounter": 1,
    "PellamAdsConditionalCounter": 1,
    "isPlayerUnlocked": [
        true,
        false,
        true,
        false,
        false
    ],
    "isTopUnlocked": [
        true,
        true,
        false,
        true,
        false
    ],
    "hashOfSaveData": "65cb1df5082208d524fcc7e9abad9f3d0270314d5f381ba02c66e60ff62e190c"
})";

// As the build before the level stars wrote it: the kit characters and store items, no stars.
constexpr const char* kSaveBeforeStars = R"({
    "MusicVolume": 0.5,
    "SFXVolume": 0.8,
    "Vibration": true,
    "RemoveAds": false,
    "Level": 5,
    "Coins": 870,
    "CurrentPlayer": 1,
    "CurrentTop": 2,
    "PellamAdsCounter": 1,
    "PellamAdsConditionalCounter": 1,
    "isPlayerUnlocked": [
        true,
        true,
        false,
        false,
        false
    ],
    "isTopUnlocked": [
        true,
        false,
        true,
        false,
        false
    ],
    "isCharacterUnlocked": [
        true,
        false,
        false,
        true,
        false
    ],
    "StoreItems": {
        "shield": 1
    },
    "hashOfSaveData": "0b3205dfb01d78d661b65dd245e936809fda3e2edc0edd4e8e9be9e821135568"
})";

// The stored hash belongs to a record without LevelStars, and it must still verify. Compare the
// "stars dropped" edit above, where the same member is erased from a current save and the progress
// is reset: only a hash made without the member lets it be absent.
TEST_F(SaveLoadTest, ASaveFromBeforeTheStarsLoadsWithNothingLostAndKeepsStarsFromThenOn) {
  WriteFile(kSaveBeforeStars);
  Log::Capture log;
  StartSession();
  EXPECT_FALSE(log.Contains(Log::Level::Warning, kModified));
  EXPECT_EQ(log.Entries().size(), 1u) << "only the load line";
  SaveData& d = *SaveData::Instance;
  EXPECT_FLOAT_EQ(d.MusicVolume, 0.5f);
  EXPECT_EQ(d.Level, 5);
  EXPECT_EQ(d.Coins, 870);
  EXPECT_EQ(d.isCharacterUnlocked, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(d.ItemCount("shield"), 1);
  EXPECT_TRUE(d.LevelStars.empty());
  // Stars won from now on are kept and protected like the rest.
  d.KeepStars(2, 2);
  ASSERT_TRUE(TMK_SaveLoad::SaveProgress());
  // Stars are stored by level, counting from 1, so two stars for level 2 fill the second place and
  // level 1 is padded with 0.
  EXPECT_EQ(FileJson()["LevelStars"], ordered_json::parse("[0, 2]"));
  ExpectFileVerifies();
  EXPECT_EQ(SaveData::Instance->StarsOf(2), 2);
  EXPECT_EQ(SaveData::Instance->Coins, 870);
}

// A level keeps the best tier it was won at; a poorer win never lowers it.
TEST(LevelStarsTest, ALevelKeepsItsBestTier) {
  SaveData d;
  // A level with no entry has 0 stars. Keeping 2 stars for level 3 then grows the list to three
  // entries, with zeros for the levels before it.
  EXPECT_EQ(d.StarsOf(1), 0);
  d.KeepStars(3, 2);
  EXPECT_EQ(d.LevelStars, (std::vector<std::int32_t>{0, 0, 2}));
  d.KeepStars(3, 1);
  EXPECT_EQ(d.StarsOf(3), 2);
  d.KeepStars(3, 3);
  EXPECT_EQ(d.StarsOf(3), 3);
  // Tiers above the limit are cut to kMaxStars: 7 is stored as 3, as the list compared below
  // shows.
  d.KeepStars(1, 7);
  EXPECT_EQ(d.StarsOf(1), SaveData::kMaxStars);
  // Level 0 does not exist and a tier of 0 is no win, so neither call may change the list. Asking
  // for level 4, past the end, or for level -1 gives 0 without growing it.
  d.KeepStars(0, 3);
  d.KeepStars(2, 0);
  EXPECT_EQ(d.LevelStars, (std::vector<std::int32_t>{3, 0, 3}));
  EXPECT_EQ(d.StarsOf(4), 0);
  EXPECT_EQ(d.StarsOf(-1), 0);
}

// This record has neither characters, store items nor stars. Loading it must verify the old hash,
// fill the character list from isPlayerUnlocked and store the result at once, which explains the
// upgrade line before the load line.
TEST_F(SaveLoadTest, ASaveWrittenByTheLastReleaseLoadsWithNothingLost) {
  WriteFile(kReleasedSave);
  Log::Capture log;
  StartSession();
  EXPECT_EQ(log.Entries().size(), 2u) << "no warning, no mending: the upgrade line and the load line";
  EXPECT_TRUE(log.AnyContaining("Save from an older version upgraded"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Game Load Successful --> " + path));
  const SaveData& d = *SaveData::Instance;
  EXPECT_FLOAT_EQ(d.MusicVolume, 0.35f);
  EXPECT_FLOAT_EQ(d.SFXVolume, 0.6f);
  EXPECT_FALSE(d.Vibration);
  EXPECT_EQ(d.Level, 4);
  EXPECT_EQ(d.Coins, 1234);
  EXPECT_EQ(d.CurrentPlayer, 2);
  EXPECT_EQ(d.CurrentTop, 3);
  EXPECT_EQ(d.isPlayerUnlocked, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(d.isTopUnlocked, (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(d.isCharacterUnlocked, d.isPlayerUnlocked) << "the characters keep what the shared list held";
  EXPECT_EQ(TMK_SaveLoad::DamagedSaveKeptAs(), "");
  // Upgraded once on disk; saved again by this build, it is the same text.
  const std::string upgraded = FileText();
  EXPECT_NE(upgraded, kReleasedSave);
  TMK_SaveLoad::SaveProgress();
  EXPECT_EQ(FileText(), upgraded);
}

TEST_F(SaveLoadTest, ADamagedSaveThatCannotBeMovedAsideIsLeftAsItIsAndNothingIsWrittenOverIt) {
  // The text breaks off in the middle of a member, so it cannot be parsed and the load must treat
  // it as damaged.
  WriteFile("{\"Coins\": ");
  // A folder where nothing may be renamed: the damaged file can be neither moved nor replaced.
  AsUnprivilegedUser(
      dataDir,
      [this]() -> std::string {
        Log::Capture log;
        StartSession();
        // With mode 0555 the folder's entries cannot be changed, so the rename fails. The session
        // still starts from the defaults, but saving stays refused, because the only copy of the
        // old data is still at the save path.
        if (!log.AnyContaining("Cannot keep the damaged save aside: ")) return "the failure to keep it was not logged";
        if (!IsDefault(*SaveData::Instance)) return "the session did not start from the defaults";
        if (TMK_SaveLoad::SaveProgress()) return "a save wrote over the damaged file";
        if (TMK_SaveLoad::SaveFailure() != "the damaged save could not be kept aside")
          return "no reason for the refusal";
        // Nothing was moved, so the place reported to the player is the save path itself.
        if (TMK_SaveLoad::DamagedSaveKeptAs() != path) return "the player is not told where the old file is";
        return "";
      },
      0555);
  ::chmod(dataDir.c_str(), 0755);
  // The folder's mode is restored before this return, so a skipped run also leaves a folder that
  // can be cleaned up.
  if (IsSkipped()) return;
  EXPECT_EQ(FileText(), "{\"Coins\": ") << "the damaged file was changed or deleted";
}

TEST_F(SaveLoadTest, ADamagedSaveIsKeptWhenItsOldCopyNameIsTaken) {
  // The name older builds kept a damaged save under is a folder.
  ASSERT_TRUE(std::filesystem::create_directory(path + ".broken"));
  WriteFile("not a save");
  StartSession();
  const std::vector<std::string> copies = KeptCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(TextFile::Read(copies[0]), "not a save");
  EXPECT_TRUE(std::filesystem::is_directory(path + ".broken"));
  EXPECT_EQ(FileJson()["Coins"], 0);
}

TEST_F(SaveLoadTest, EachResetKeepsItsOwnCopyAndTheNewestFewAreKept) {
  // Two resets more than the number of copies kept, so the two oldest have to go: "damaged 0" and
  // "damaged 1" disappear and the first copy left is "damaged 2".
  const int resets = DamagedFile::kCopiesKept + 2;
  for (int i = 0; i < resets; ++i) {
    WriteFile("damaged " + std::to_string(i));
    StartSession();
    // Checked inside the loop, since the reported path must name the copy made by this very reset,
    // and early copies are gone by the end.
    EXPECT_EQ(TextFile::Read(TMK_SaveLoad::DamagedSaveKeptAs()), "damaged " + std::to_string(i));
  }
  const std::vector<std::string> copies = KeptCopies();
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(DamagedFile::kCopiesKept));
  for (int i = 0; i < DamagedFile::kCopiesKept; ++i) {
    EXPECT_EQ(TextFile::Read(copies[static_cast<std::size_t>(i)]), "damaged " + std::to_string(i + 2)) << i;
  }
  // A load that finds nothing wrong tells of no damage.
  StartSession();
  EXPECT_EQ(TMK_SaveLoad::DamagedSaveKeptAs(), "");
}

TEST_F(SaveLoadTest, AFifoInPlaceOfTheSaveIsNeverWaitedOnAndLeftAsItIs) {
  // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would hang
  // the game at its start. The load has to find out that the path is no regular file without
  // waiting on it.
  Fifo fifo(path);
  ASSERT_TRUE(fifo.Made());
  Log::Capture log;
  StartSession();
  EXPECT_FALSE(fifo.WasWaitedOn()) << "the load waited on the FIFO";
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Cannot read " + path +
                                                  ": not a regular file; playing on with a new game, the file is "
                                                  "left untouched"));
  EXPECT_TRUE(IsDefault(*SaveData::Instance));
  SaveData::Instance->AddCoins(50);
  // Saving works by renaming a new file into place, which would replace the FIFO. The save must be
  // refused for the FIFO to be there still.
  EXPECT_FALSE(TMK_SaveLoad::SaveProgress());
  EXPECT_TRUE(fifo.StillThere());
}

TEST_F(SaveLoadTest, TemporaryFilesOfKilledRunsAreRemovedAtTheNextStart) {
  // A process that has ended, one still running, and this very process (a reused pid).
  const pid_t ended = EndedProcessId();
  ASSERT_GT(ended, 0);
  // This child exists only to own a live process id. It sleeps until the test kills it and
  // collects its status at the end.
  pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  auto temporary = [this](pid_t pid) { return dataDir + "/.SavedGame.json." + std::to_string(pid) + ".tmp"; };
  const std::string other = dataDir + "/.other.json." + std::to_string(ended) + ".tmp";
  // Has to come before the temporary files are planted: it starts a session itself, and that start
  // would already clear some of them away.
  SaveSomeProgress();
  // Two of the four may go: the one of the ended process and the one bearing this process's own
  // id, which at a start can only come from an earlier run. The live process's file and the one
  // for another save name must stay, hence the 2 in the log line.
  for (const std::string& file : {temporary(ended), temporary(::getpid()), temporary(running), other}) {
    ASSERT_TRUE(TextFile::Write(file, "{\"Coins\": 99"));
  }
  Log::Capture log;
  StartSession();
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Removed 2 temporary save file(s) left by a run that was killed"));
  EXPECT_FALSE(std::filesystem::exists(temporary(ended)));
  EXPECT_FALSE(std::filesystem::exists(temporary(::getpid())));
  EXPECT_TRUE(std::filesystem::exists(temporary(running))) << "a running writer's file was taken";
  EXPECT_TRUE(std::filesystem::exists(other)) << "another file's temporary file was taken";
  EXPECT_EQ(SaveData::Instance->Coins, 420);
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
}

// A record with a valid hash, written the way the game writes it, holding out-of-range values.
struct RangeCase {
  const char* name;
  // `store` puts the bad values in, and `mended` is applied on top of it to describe the result.
  // It only has to set what differs from the stored record, so values it leaves alone are expected
  // to survive.
  std::function<void(SaveData&)> store;
  std::function<void(SaveData&)> mended;  // what the same record reads as afterwards
  const char* warning;
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class OutOfRangeTest : public SaveLoadTest, public ::testing::WithParamInterface<RangeCase> {};

// The bad values are saved through SaveProgress, which gives them a valid hash. The load then gets
// past the modification check and reaches the range check, where progress is corrected rather than
// reset.
TEST_P(OutOfRangeTest, AVerifiedRecordIsBroughtIntoRangeWithOneWarningAndStored) {
  const RangeCase& c = GetParam();
  auto base = [](SaveData& d) {
    d.Level = 3;
    d.Coins = 420;
    d.CurrentTop = 2;
    d.isTopUnlocked = {true, false, true};
    d.isPlayerUnlocked = {true, true};
  };
  StartSession();
  base(*SaveData::Instance);
  c.store(*SaveData::Instance);
  ASSERT_TRUE(TMK_SaveLoad::SaveProgress());
  // The expected record is built with the same functions as the stored one and never saved or
  // loaded, so it shows what mending should give without using the code under test.
  SaveData expected;
  base(expected);
  c.store(expected);
  c.mended(expected);

  Log::Capture log;
  StartSession();
  EXPECT_FALSE(log.Contains(Log::Level::Warning, kModified)) << "nothing was reset";
  EXPECT_EQ(
      log.Count(Log::Level::Warning, std::string("Save file values out of range, brought into range: ") + c.warning), 1)
      << (log.Entries().empty() ? "" : log.Entries()[0].message);
  const SaveData& d = *SaveData::Instance;
  EXPECT_EQ(d.Level, expected.Level);
  EXPECT_EQ(d.Coins, expected.Coins);
  EXPECT_EQ(d.CurrentPlayer, expected.CurrentPlayer);
  EXPECT_EQ(d.CurrentTop, expected.CurrentTop);
  EXPECT_EQ(d.isPlayerUnlocked, expected.isPlayerUnlocked);
  EXPECT_EQ(d.isTopUnlocked, expected.isTopUnlocked);
  EXPECT_EQ(d.isCharacterUnlocked, expected.isCharacterUnlocked);
  EXPECT_EQ(d.StoreItems, expected.StoreItems);
  EXPECT_EQ(d.LevelStars, expected.LevelStars);
  // Mended on disk too: the next start finds nothing to mend.
  EXPECT_EQ(FileJson()["Level"], expected.Level);
  // Clearing the log leaves only what the second start writes. A single entry is the load line; a
  // repeated warning would mean the mended record had not been stored.
  log.Clear();
  StartSession();
  EXPECT_EQ(log.Entries().size(), 1u);
}

// Only the first entry is unlocked. The count must be at least 1, because that entry is written
// without a check.
std::vector<bool> Flags(int count) {
  std::vector<bool> flags(static_cast<std::size_t>(count), false);
  flags[0] = true;
  return flags;
}

// The warnings hold finished numbers while the lists are sized from TMKSettings: 8 entries are 5
// tops plus 3, and 6 are 5 characters plus 1. If a total changes, these texts change too. The
// smallest Level is written as -2147483647 - 1 because 2147483648 on its own does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, OutOfRangeTest,
    ::testing::Values(
        RangeCase{"level zero", [](SaveData& d) { d.Level = 0; }, [](SaveData& d) { d.Level = 1; }, "Level 0 -> 1"},
        RangeCase{"level negative", [](SaveData& d) { d.Level = -2147483647 - 1; }, [](SaveData& d) { d.Level = 1; },
                  "Level -2147483648 -> 1"},
        RangeCase{"coins negative", [](SaveData& d) { d.Coins = -500; }, [](SaveData& d) { d.Coins = 0; },
                  "Coins -500 -> 0"},
        RangeCase{"tops list too long", [](SaveData& d) { d.isTopUnlocked = Flags(TMKSettings::GetTotalTops() + 3); },
                  [](SaveData& d) { d.isTopUnlocked = Flags(TMKSettings::GetTotalTops()); },
                  "isTopUnlocked 8 entries -> 5"},
        RangeCase{"characters list too long",
                  [](SaveData& d) { d.isCharacterUnlocked = Flags(TMKSettings::GetTotalPlayers() + 1); },
                  [](SaveData& d) { d.isCharacterUnlocked = Flags(TMKSettings::GetTotalPlayers()); },
                  "isCharacterUnlocked 6 entries -> 5"},
        RangeCase{"stars out of range",
                  [](SaveData& d) {
                    // Each star count is corrected by itself: 5 drops to 3, -1 rises to 0 and the
                    // valid 2 stays. The warning numbers the entries by level, from 1, so the
                    // first element is LevelStars.1.
                    d.LevelStars = {5, -1, 2};
                  },
                  [](SaveData& d) {
                    d.LevelStars = {3, 0, 2};
                  },
                  "LevelStars.1 5 -> 3, LevelStars.2 -1 -> 0"},
        RangeCase{"store item owed",
                  [](SaveData& d) {
                    // Only the shield count is corrected, from -4 to 0. Its entry stays in the
                    // map, and the valid extra_time count is left alone.
                    d.StoreItems = {{"shield", -4}, {"extra_time", 2}};
                  },
                  [](SaveData& d) { d.StoreItems["shield"] = 0; }, "StoreItems.shield -4 -> 0"},
        RangeCase{"several at once",
                  [](SaveData& d) {
                    // All corrections of one load go into a single warning, in the order the text
                    // below lists them. The 64 player entries shrink to 5, and both selections
                    // fall back to 0.
                    d.Level = -1;
                    d.Coins = -1;
                    d.isPlayerUnlocked = Flags(64);
                    d.CurrentPlayer = -3;
                    d.CurrentTop = 40;
                  },
                  [](SaveData& d) {
                    d.Level = 1;
                    d.Coins = 0;
                    d.isPlayerUnlocked = Flags(TMKSettings::GetTotalPlayers());
                    d.CurrentPlayer = 0;
                    d.CurrentTop = 0;
                  },
                  "Level -1 -> 1, Coins -1 -> 0, isPlayerUnlocked 64 entries -> 5, CurrentPlayer -3 -> 0, "
                  "CurrentTop 40 -> 0"}),
    CaseName());

// The files an earlier build left (tests/data/older_build): that build kept the kit's
// characters in the table skins' list and the bought store items in the preferences.
class OlderBuildTest : public SaveLoadTest {
 protected:
  // The old files are placed after the base has set up the folder and before any session, so the
  // first StartSession of a test is the one that upgrades them.
  void SetUp() override {
    SaveLoadTest::SetUp();
    PlaceOlderBuildFiles(dataDir);
  }
  // Called right after the upgrade and again after a further session, so that the values are
  // checked both as converted and as read back from the new file.
  static void ExpectTheOlderProgress(const SaveData& d) {
    EXPECT_EQ(d.Coins, 360);
    EXPECT_EQ(d.Level, 4);
    EXPECT_FLOAT_EQ(d.MusicVolume, 0.7f);
    EXPECT_EQ(d.CurrentPlayer, 3);
    EXPECT_EQ(d.CurrentTop, 1);
    EXPECT_EQ(d.isPlayerUnlocked, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(d.isTopUnlocked, (std::vector<bool>{true, true, false, false, false}));
  }
  static const inline std::map<std::string, std::int32_t> kBought{{"extra_time", 2}, {"shield", 1}};
};

TEST_F(OlderBuildTest, ItsSaveVerifiesAndLoadsWithNothingLost) {
  // An entry unrelated to the store, set so the test can show that moving the items out does not
  // clear the other preferences.
  Preferences::SetInt("ConsentGiven", 1);
  Log::Capture log;
  StartSession();
  EXPECT_FALSE(log.Contains(Log::Level::Warning, kModified));
  EXPECT_FALSE(std::filesystem::exists(path + ".broken"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Game Load Successful --> " + path));
  const SaveData& d = *SaveData::Instance;
  ExpectTheOlderProgress(d);
  // The characters start with every unlock the shared list held, Boulder's included.
  EXPECT_EQ(d.isCharacterUnlocked, d.isPlayerUnlocked);
  EXPECT_EQ(d.StoreItems, kBought);
  // The upgraded record is stored at once, in the new form, and verifies from then on.
  ordered_json j = FileJson();
  EXPECT_EQ(j["isCharacterUnlocked"], ordered_json::parse("[true, false, true, true, false]"));
  EXPECT_EQ(j["StoreItems"], ordered_json::parse(R"({"extra_time": 2, "shield": 1})"));
  ExpectFileVerifies();
  ExpectTheOlderProgress(*SaveData::Instance);
  // The items left the preferences; the rest of them stayed.
  EXPECT_FALSE(Preferences::HasKey("StoreItem.extra_time"));
  EXPECT_FALSE(Preferences::HasKey("StoreItem.shield"));
  EXPECT_EQ(Preferences::GetInt("ConsentGiven"), 1);
}

TEST_F(OlderBuildTest, ItsItemsMoveOnceAndPreferencesTypedLaterGrantNothing) {
  StartSession();
  ASSERT_EQ(SaveData::Instance->StoreItems, kBought);
  // Stands for a player typing items into the preferences after the upgrade. The save already has
  // its own StoreItems by then, so neither the 99 nor the unknown rocket may be taken over.
  ASSERT_TRUE(TextFile::Write(dataDir + "/preferences.json", R"({"StoreItem.extra_time": 99, "StoreItem.rocket": 5})"));
  // The file was written directly, so the preferences have to be read again before the next
  // session can see the typed entries.
  Preferences::Reload();
  StartSession();
  EXPECT_EQ(SaveData::Instance->StoreItems, kBought);
  EXPECT_EQ(SaveData::Instance->ItemCount("rocket"), 0);
}

TEST_F(OlderBuildTest, ItsSaveEditedByHandIsStillReset) {
  // Read before any session, since the first start would upgrade the file and this would no longer
  // be the older form. Each edit begins from this copy, because the previous round has left a
  // reset record on disk.
  const ordered_json older = FileJson();
  const std::function<void(ordered_json&)> edits[] = {
      [](ordered_json& j) { j["Coins"] = 5000; },
      // Members the older build never wrote are not covered by its hash: they cannot come in with it.
      [](ordered_json& j) {
        j["isCharacterUnlocked"] = {true, true, true, true, true};
      },
      [](ordered_json& j) {
        // The older hash was made without this member, so a loader that verified only the older
        // members and still read this one would hand out 50 shields. The record must be reset
        // instead.
        j["StoreItems"] = {{"shield", 50}};
      },
  };
  for (const auto& edit : edits) {
    for (const std::string& copy : KeptCopies()) std::filesystem::remove(copy);  // each reset keeps its own
    ordered_json j = older;
    edit(j);
    // Adds the edited JSON to any failure inside ExpectReset, whose own label is the same for all
    // the edits.
    SCOPED_TRACE(j.dump());
    WriteFile(j.dump(4));
    Log::Capture log;
    StartSession();
    ExpectReset(log, "an edited older save");
  }
}

}  // namespace
