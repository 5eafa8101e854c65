// The comfort choices live in the preferences file: defaults without it, each change written
// at once, what an earlier build left readable, and --show-fps only for the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ComfortSettings.h"
#include "platform/device/Preferences.h"
#include "tests/support/OlderBuildFiles.h"
#include "tests/support/TestWorld.h"

namespace {

class ComfortSettingsTest : public TestWorld {
 protected:
  // Reads the file from disk instead of asking Preferences, so a value held only in memory does
  // not count as written. With exceptions turned off, a missing or damaged file parses to a
  // discarded value, and calling value() on that throws and fails the test.
  nlohmann::json StoredFile() const {
    std::ifstream in(std::filesystem::path(dataDir) / "preferences.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
};

TEST_F(ComfortSettingsTest, WithoutAFileShakeAndRingAreOnAndTheCounterOff) {
  EXPECT_TRUE(ComfortSettings::CameraShake());
  EXPECT_TRUE(ComfortSettings::SteeringRing());
  EXPECT_FALSE(ComfortSettings::FrameCounter());
  EXPECT_FLOAT_EQ(ComfortSettings::EffectSeconds(2), 2);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir) / "preferences.json"))
      << "reading writes nothing";
}

TEST_F(ComfortSettingsTest, EachChoiceIsWrittenAtOnceAndReadByTheNextRun) {
  struct Case {
    const char* key;
    void (*set)(bool);
    bool (*get)();
  };
  using C = ComfortSettings;
  // Each row ties a key to its own setter and getter, so a setter that writes under another
  // choice's key is caught.
  const Case cases[] = {{C::kCameraShakeKey, C::SetCameraShake, C::CameraShake},
                        {C::kSteeringRingKey, C::SetSteeringRing, C::SteeringRing},
                        {C::kFrameCounterKey, C::SetFrameCounter, C::FrameCounter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Off comes first, then on. Shake and ring default to on and the counter to off, so each
    // choice is moved away from its default at least once.
    for (bool on : {false, true}) {
      c.set(on);
      // The fallback of -1 keeps a key that was never written apart from a stored 0.
      EXPECT_EQ(StoredFile().value(c.key, -1), on ? 1 : 0);
      Preferences::Reload();  // a new run reads the file again
      EXPECT_EQ(c.get(), on);
    }
  }
}

TEST_F(ComfortSettingsTest, ReducedMotionShortensEffects) {
  // Camera shake is also the switch for reduced motion: while it is off, EffectSeconds multiplies
  // the length by kReducedMotionShare, and while it is on, 2 s stays 2 s.
  ComfortSettings::SetCameraShake(false);
  EXPECT_FLOAT_EQ(ComfortSettings::EffectSeconds(2), 2 * ComfortSettings::kReducedMotionShare);
  // With a share of 1 the check above would pass without anything being shortened.
  EXPECT_LT(ComfortSettings::kReducedMotionShare, 1);
}

// An earlier build's file has none of these keys: the defaults, and its own keys untouched.
TEST_F(ComfortSettingsTest, AnEarlierBuildsPreferencesLoadWithTheDefaults) {
  PlaceOlderBuildFiles(dataDir);
  EXPECT_TRUE(ComfortSettings::CameraShake());
  EXPECT_TRUE(ComfortSettings::SteeringRing());
  EXPECT_FALSE(ComfortSettings::FrameCounter());
  // Changing one new choice writes the file again, and the older keys must come through that write
  // with their values, 2 and 1.
  ComfortSettings::SetSteeringRing(false);
  const nlohmann::json stored = StoredFile();
  EXPECT_EQ(stored.value("StoreItem.extra_time", -1), 2);
  EXPECT_EQ(stored.value("StoreItem.shield", -1), 1);
  EXPECT_EQ(stored.value(ComfortSettings::kSteeringRingKey, -1), 0);
}

TEST_F(ComfortSettingsTest, TheCommandLinesCounterLastsTheRunUntilThePlayerChooses) {
  // Turns the counter on for this run without creating its key, so the next start falls back to
  // the stored choice or the default.
  ComfortSettings::ShowFrameCounterThisRun();
  EXPECT_TRUE(ComfortSettings::FrameCounter());
  EXPECT_FALSE(Preferences::HasKey(ComfortSettings::kFrameCounterKey)) << "the stored choice is left alone";
  // An explicit choice ends the override for the run and is stored as 0, even though off is also
  // the default.
  ComfortSettings::SetFrameCounter(false);
  EXPECT_FALSE(ComfortSettings::FrameCounter());
  EXPECT_EQ(StoredFile().value(ComfortSettings::kFrameCounterKey, -1), 0);
}

}  // namespace
