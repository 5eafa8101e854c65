#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/engine/Log.h"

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

TEST(SoundBankTest, EverySoundIsMadeOnceAndIsClearlyAudibleWithoutClipping) {
  ASSERT_EQ(SoundBank::Names().size(), 13u);
  for (const std::string& name : SoundBank::Names()) {
    SCOPED_TRACE(name);
    auto clip = SoundBank::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(SoundBank::Get(name), clip);  // kept, not made again
    const Measure m = Analyse(clip->pcm());
    EXPECT_GT(m.peak, 16000);
    EXPECT_LT(m.peak, 32000);
    EXPECT_GT(m.rms, 1500.0);
  }
}

TEST(SoundBankTest, EffectsAreShortAndDistinct) {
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

TEST(SoundBankTest, MusicLoopsAreLongWithBassAndDrumsAndJoinWithoutAClick) {
  for (const char* name : {"MenusMusic", "GamePlayMusic"}) {
    SCOPED_TRACE(name);
    auto clip = SoundBank::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 20.0f);
    const Measure m = Analyse(clip->pcm());
    EXPECT_GT(m.lowRms, 0.25 * m.rms);   // a real bass line and kick, not a lone tune
    EXPECT_GT(m.highRms, 0.08 * m.rms);  // cymbal and snare hiss

    // The step from the last frame to the first is an ordinary step inside the music.
    const auto& pcm = clip->pcm();
    std::vector<int> steps;
    for (std::size_t i = 2; i < pcm.size(); i += 2) steps.push_back(std::abs(pcm[i] - pcm[i - 2]));
    std::sort(steps.begin(), steps.end());
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(pcm[0] - pcm[pcm.size() - 2]), typicalLargeStep);
  }
}

TEST(SoundBankTest, AnUnknownNameIsReportedAndGivesNothing) {
  Log::Capture capture;
  EXPECT_EQ(SoundBank::Get("Trumpet"), nullptr);
  EXPECT_TRUE(capture.Contains(Log::Level::Warning, "No sound named Trumpet; nothing is played for it."));
}

}  // namespace
