#include <gtest/gtest.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/CacheFile.h"
#include "platform/device/CacheFolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "sounds/SoundBank.h"
#include "sounds/SoundRecipes.h"
#include "tests/audio/DiskAudio.h"
#include "tests/support/TestWorld.h"

namespace {

struct Measure {
  double rms = 0;
  double lowRms = 0;   // under about 150 Hz: bass and kick
  double highRms = 0;  // the hiss of hats and snares
  int peak = 0;
};

// Left channel only; a one-pole low-pass for the low band, a first difference for the top.
Measure Analyse(const std::vector<std::int16_t>& pcm) {
  Measure m;
  const double a = 1.0 - std::exp(-2.0 * 3.14159265 * 150.0 / 44100.0);
  double low = 0, previous = 0, sum = 0, lowSum = 0, highSum = 0;
  const std::size_t frames = pcm.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    const double s = pcm[2 * i];
    low += a * (s - low);
    sum += s * s;
    lowSum += low * low;
    highSum += (s - previous) * (s - previous);
    previous = s;
    m.peak = std::max(m.peak, std::abs(static_cast<int>(pcm[2 * i])));
  }
  m.rms = std::sqrt(sum / frames);
  m.lowRms = std::sqrt(lowSum / frames);
  m.highRms = std::sqrt(highSum / frames);
  return m;
}

// Each test starts with an empty cache folder of its own and (through the world's reset)
// a bank that has made nothing.
class SoundBankTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    CacheFolder::SetOverride(dataDir + "/cache");
  }
  std::string CachePath(const std::string& name) const { return dataDir + "/cache/sounds/" + name + ".clip"; }
  static bool StoreSamples(const std::string& path, std::uint32_t version, const std::vector<std::int16_t>& pcm) {
    return CacheFile::Store(path, version, pcm.data(), pcm.size() * sizeof(std::int16_t));
  }
  // The key a sound's cached copy is kept under: its recipe's digest.
  static std::uint32_t Key(const std::string& name) { return SoundRecipes::All().find(name)->second.digest; }
  static std::optional<std::vector<std::int16_t>> LoadSamples(const std::string& path, std::uint32_t key) {
    auto bytes = CacheFile::Load(path, key);
    if (!bytes) return std::nullopt;
    std::vector<std::int16_t> pcm(bytes->size() / 2);
    std::memcpy(pcm.data(), bytes->data(), pcm.size() * 2);
    return pcm;
  }
  // What a clip sounds: its samples, or those of the file it is streamed from.
  static std::vector<std::int16_t> SamplesOf(const AudioClip& clip) {
    if (!clip.stream()) return clip.pcm();
    auto pcm = LoadSamples(clip.stream()->path, Key(clip.name()));
    return pcm ? *pcm : std::vector<std::int16_t>{};
  }
  // What the bank holds for `name` once it has finished, in a fresh bank.
  std::vector<std::int16_t> Fresh(const std::string& name) {
    SoundBank::Reset();
    auto clip = SoundBank::Get(name);
    SoundBank::Finish();
    return clip->pcm();
  }
};

TEST_F(SoundBankTest, EverySoundIsMadeOnceAndIsClearlyAudibleWithoutClipping) {
  ASSERT_EQ(SoundBank::Names().size(), 13u);
  for (const std::string& name : SoundBank::Names()) {
    SCOPED_TRACE(name);
    auto clip = SoundBank::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(SoundBank::Get(name), clip);  // kept, not made again
    // Only the long music loops are streamed.
    EXPECT_EQ(clip->stream().has_value(), name == "MenusMusic" || name == "GamePlayMusic");
    const Measure m = Analyse(SamplesOf(*clip));
    EXPECT_GT(m.peak, 16000);
    EXPECT_LT(m.peak, 32000);
    EXPECT_GT(m.rms, 1500.0);
  }
}

// Every sound is made sample for sample as when its digest was written next to its recipe;
// the digest is also the key of its cached copy, so a sound changed on purpose (a recipe or
// the synthesiser) fails here until its new digest is written down, and players' caches make
// it again instead of playing the old one.
TEST_F(SoundBankTest, EverySoundMatchesTheDigestItIsCachedUnder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const std::string& name : SoundBank::Names()) clips.push_back(SoundBank::Get(name));
  SoundBank::Finish();
  for (const auto& clip : clips) {
    const std::vector<std::int16_t> pcm = SamplesOf(*clip);
    ASSERT_FALSE(pcm.empty()) << clip->name();
    std::uint8_t sha[SHA256_DIGEST_SIZE];
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, pcm.size() * sizeof(std::int16_t), reinterpret_cast<const std::uint8_t*>(pcm.data()));
    sha256_digest(&context, sizeof sha, sha);
    const std::uint32_t digest = (std::uint32_t{sha[0]} << 24) | (std::uint32_t{sha[1]} << 16) |
                                 (std::uint32_t{sha[2]} << 8) | std::uint32_t{sha[3]};
    char written[11];
    std::snprintf(written, sizeof written, "0x%08x", digest);
    EXPECT_EQ(digest, Key(clip->name())) << clip->name() << " sounds different now; if that is meant, write " << written
                                         << " as its digest in sounds/SoundRecipes.cpp";
  }
}

TEST_F(SoundBankTest, EffectsAreShortAndDistinct) {
  std::vector<std::vector<std::int16_t>> seen;
  for (const char* name : {"GameSplash", "LevelComplete", "LevelFailed", "ButtonPress", "CountDown",
                           "VirtualItemPurchase", "TopHit1", "TopHit2", "TopHit3", "PocketFall", "Blast"}) {
    SCOPED_TRACE(name);
    auto clip = SoundBank::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.1f);
    EXPECT_LT(clip->length(), 3.0f);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), clip->pcm()), 0);
    seen.push_back(clip->pcm());
  }
}

TEST_F(SoundBankTest, MusicLoopsAreLongWithBassAndDrumsAndJoinWithoutAClick) {
  for (const char* name : {"MenusMusic", "GamePlayMusic"}) {
    SCOPED_TRACE(name);
    auto clip = SoundBank::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 20.0f);
    const std::vector<std::int16_t> pcm = SamplesOf(*clip);
    ASSERT_EQ(pcm.size(), static_cast<std::size_t>(clip->frames()) * 2);
    const Measure m = Analyse(pcm);
    EXPECT_GT(m.lowRms, 0.25 * m.rms);   // a real bass line and kick, not a lone tune
    EXPECT_GT(m.highRms, 0.08 * m.rms);  // cymbal and snare hiss

    // The step from the last frame to the first is an ordinary step inside the music.
    std::vector<int> steps;
    for (std::size_t i = 2; i < pcm.size(); i += 2) steps.push_back(std::abs(pcm[i] - pcm[i - 2]));
    std::sort(steps.begin(), steps.end());
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(pcm[0] - pcm[pcm.size() - 2]), typicalLargeStep);
  }
}

TEST_F(SoundBankTest, MadeSoundsAreKeptInTheCacheAndLoadedFromItNextTime) {
  const std::vector<std::int16_t> made = Fresh("ButtonPress");
  for (const std::string& name : SoundBank::Names()) {
    EXPECT_EQ(LoadSamples(CachePath(name), Key(name)).has_value(), true) << name;
  }
  EXPECT_EQ(LoadSamples(CachePath("ButtonPress"), Key("ButtonPress")), made);
  // A cached file is what the next start plays, not a new synthesis.
  const std::vector<std::int16_t> marked(400, 1234);
  ASSERT_TRUE(StoreSamples(CachePath("ButtonPress"), Key("ButtonPress"), marked));
  EXPECT_EQ(Fresh("ButtonPress"), marked);
}

TEST_F(SoundBankTest, ADamagedOrStaleCacheFileIsMadeAgainAndNeverPlayed) {
  const std::vector<std::int16_t> made = Fresh("CountDown");
  const std::vector<std::int16_t> marked(400, 1234);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"another recipe's digest", [&](const std::string& path) { StoreSamples(path, Key("CountDown") ^ 1u, marked); }},
      {"a flipped sample",
       [&](const std::string& path) {
         StoreSamples(path, Key("CountDown"), marked);
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(-1, std::ios::end);
         f.put('\x55');
       }},
      {"cut short",
       [&](const std::string& path) {
         StoreSamples(path, Key("CountDown"), marked);
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil(CachePath("CountDown"));
    Log::Capture capture;
    EXPECT_EQ(Fresh("CountDown"), made);
    RunFrames(1);  // the worker's line reaches the log on the main thread
    EXPECT_TRUE(capture.Contains(Log::Level::Info,
                                 "The cached sound " + CachePath("CountDown") + " did not load; it was made again"));
    EXPECT_EQ(LoadSamples(CachePath("CountDown"), Key("CountDown")), made);  // and kept again
  }
}

// The music loops are read from their cache files while they play, never held; a file
// that does not check out is made again before anything streams from it, and without a
// cache folder the loop is held after all.
TEST_F(SoundBankTest, MusicIsStreamedFromItsCheckedCacheFile) {
  auto clip = SoundBank::Get("MenusMusic");
  SoundBank::Finish();
  ASSERT_TRUE(clip->stream());
  EXPECT_TRUE(clip->pcm().empty());
  EXPECT_EQ(clip->stream()->path, CachePath("MenusMusic"));
  const auto kept = LoadSamples(CachePath("MenusMusic"), Key("MenusMusic"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(clip->stream()->frames * 2, kept->size());

  {
    std::fstream f(CachePath("MenusMusic"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-2, std::ios::end);
    f.put('\x55');
  }
  Log::Capture capture;
  SoundBank::Reset();
  clip = SoundBank::Get("MenusMusic");
  SoundBank::Finish();
  RunFrames(1);
  EXPECT_TRUE(capture.Contains(Log::Level::Info,
                               "The cached sound " + CachePath("MenusMusic") + " did not load; it was made again"));
  ASSERT_TRUE(clip->stream());
  EXPECT_EQ(LoadSamples(CachePath("MenusMusic"), Key("MenusMusic")), kept);

  std::ofstream(dataDir + "/blocked") << "a file where the cache folder should be";
  CacheFolder::SetOverride(dataDir + "/blocked");
  SoundBank::Reset();
  clip = SoundBank::Get("MenusMusic");
  SoundBank::Finish();
  EXPECT_FALSE(clip->stream());
  EXPECT_EQ(clip->pcm(), *kept);
}

TEST_F(SoundBankTest, AnUnwritableCacheOnlyCostsTheMakingAgain) {
  std::ofstream(dataDir + "/blocked") << "a file where the cache folder should be";
  CacheFolder::SetOverride(dataDir + "/blocked");
  Log::Capture capture;
  auto clip = SoundBank::Get("Blast");
  SoundBank::Finish();
  EXPECT_GT(clip->frames(), 0);
  RunFrames(1);
  EXPECT_GE(
      capture.Count(Log::Level::Info, "The sound Blast could not be kept in " + dataDir + "/blocked/sounds/Blast.clip"),
      1);
}

// Played through the real mixer into SDL's disk driver.
class SoundBankOutputTest : public SoundBankTest {
 protected:
  static void SetUpTestSuite() { DiskAudio::Open(); }
  static void TearDownTestSuite() { DiskAudio::Close(); }
  void SetUp() override {
    SoundBankTest::SetUp();
    AudioMixer::Main().SetFloat("SFXVolume", 1);
    AudioMixer::Main().SetFloat("MusicVolume", 1);
    AudioListener::SetPause(false);
    AudioListener::SetSuspended(false);
  }
  // A looping source of the named sound in a mixer group (looped, so even the shortest
  // click is still sounding once a recording starts).
  static AudioSource* Speaker(const std::string& sound, const char* group) {
    AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetOutputAudioMixerGroup(group);
    s->clip = SoundBank::Get(sound);
    s->loop = true;
    return s;
  }
};

TEST_F(SoundBankOutputTest, EverySoundReachesTheOutputAsSoonAsItIsMade) {
  for (const std::string& name : SoundBank::Names()) {
    SCOPED_TRACE(name);
    AudioSource* s = Speaker(name, "SFX");
    s->Play();  // perhaps before the sound is made: it starts once it is
    EXPECT_TRUE(s->isPlaying());
    SoundBank::Finish();
    EXPECT_GT(DiskAudio::Rms(DiskAudio::Record(0.3f)), 500.0);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(DiskAudio::Rms(DiskAudio::Record(0.05f)), 0.0);
  }
}

// The mixer has one stream: a streamed loop pauses, resumes and follows its volume like
// any clip, and the next source to start one takes the stream over.
TEST_F(SoundBankOutputTest, AStreamedLoopPausesFollowsItsVolumeAndGivesWayToTheNext) {
  AudioSource* menus = Speaker("MenusMusic", "Music");
  SoundBank::Finish();
  ASSERT_TRUE(menus->clip->stream());
  menus->Play();
  EXPECT_TRUE(menus->isPlaying());
  const double loud = DiskAudio::Rms(DiskAudio::Record(0.3f));
  EXPECT_GT(loud, 500.0);
  menus->Pause();
  EXPECT_EQ(DiskAudio::Rms(DiskAudio::Record(0.05f)), 0.0);
  menus->UnPause();
  menus->SetVolume(0.25f);
  const double quiet = DiskAudio::Rms(DiskAudio::Record(0.3f));
  EXPECT_GT(quiet, 0.1 * loud);
  EXPECT_LT(quiet, 0.5 * loud);
  menus->SetVolume(1);

  AudioSource* game = Speaker("GamePlayMusic", "Music");
  SoundBank::Finish();
  game->Play();
  EXPECT_TRUE(game->isPlaying());
  EXPECT_FALSE(menus->isPlaying());
  EXPECT_GT(DiskAudio::Rms(DiskAudio::Record(0.3f)), 500.0);
  menus->Stop();  // no longer its stream: the other plays on
  EXPECT_GT(DiskAudio::Rms(DiskAudio::Record(0.1f)), 500.0);
  game->Stop();
  EXPECT_FALSE(game->isPlaying());
  EXPECT_EQ(DiskAudio::Rms(DiskAudio::Record(0.05f)), 0.0);
}

// What a start-up does: the sounds wait until its first frame is on screen.
TEST_F(SoundBankOutputTest, AHeldBankMakesNothingUntilReleasedThenItsWaitingSourcesSound) {
  SoundBank::Prepare(SoundBank::Output::Heard, SoundBank::Start::Held);
  AudioSource* s = Speaker("ButtonPress", "SFX");
  s->Play();
  // Made at once, the splash sting (first in its worker's list) would be ready well within this.
  const auto sting = SoundBank::Get("GameSplash");
  for (int i = 0; i < 30 && !sting->ready(); ++i) {
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(sting->ready());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->clip->ready());
  EXPECT_FALSE(std::filesystem::exists(CachePath("GameSplash")));
  EXPECT_EQ(DiskAudio::Rms(DiskAudio::Record(0.05f)), 0.0);
  SoundBank::Release();
  SoundBank::Finish();
  EXPECT_TRUE(std::filesystem::exists(CachePath("ButtonPress")));
  EXPECT_GT(DiskAudio::Rms(DiskAudio::Record(0.3f)), 500.0);
  // Finish releases a held bank by itself: nothing waits for ever.
  SoundBank::Reset();
  SoundBank::Prepare(SoundBank::Output::Heard, SoundBank::Start::Held);
  const auto again = SoundBank::Get("GameSplash");
  SoundBank::Finish();
  EXPECT_GT(again->frames(), 0);
}

TEST_F(SoundBankTest, ASilentBankNamesEverySoundButMakesAndKeepsNone) {
  SoundBank::Prepare(SoundBank::Output::Silent);
  for (const std::string& name : SoundBank::Names()) {
    SCOPED_TRACE(name);
    const auto clip = SoundBank::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->frames(), 0);
  }
  SoundBank::Finish();
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/cache/sounds", ec));
  // Silence lasts for that bank only: the next one makes its sounds again.
  SoundBank::Reset();
  const auto sting = SoundBank::Get("GameSplash");
  SoundBank::Finish();
  EXPECT_GT(sting->frames(), 0);
}

TEST_F(SoundBankTest, AnUnknownNameIsReportedAndGivesNothing) {
  Log::Capture capture;
  EXPECT_EQ(SoundBank::Get("Trumpet"), nullptr);
  EXPECT_TRUE(capture.Contains(Log::Level::Warning, "No sound named Trumpet; nothing is played for it."));
}

}  // namespace
