/*
 * Checks what reaches a Log::Capture and what reaches stderr, which are separate outlets: the
 * minimum level and the quiet switch hold back printing but not capturing. Both settings are
 * static, so the tests restore them. Captures may be nested and may be read while other threads
 * write.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(LogTest, WritesFromManyThreadsAllReachACaptureThatIsReadMeanwhile) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  Log::SetMinimumLevel(Log::Level::Error);  // keep the test's own lines off the terminal
  Log::Capture log;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) Log::Info("writer " + std::to_string(t));
    });
  }
  // The main thread reads while the others write, as a test does while a worker logs.
  int seen = 0;
  while (seen < kThreads * kEach) {
    // Count covers everything since the capture opened, so each pass starts again from zero; the
    // loop ends once all 2000 lines have been seen.
    seen = 0;
    for (int t = 0; t < kThreads; ++t) seen += log.Count(Log::Level::Info, "writer " + std::to_string(t));
    EXPECT_FALSE(log.AnyContaining("garbled"));
  }
  // Joining first means no writer is still logging when the level goes back to Info.
  for (std::thread& w : writers) w.join();
  Log::SetMinimumLevel(Log::Level::Info);

  std::vector<Log::Entry> entries = log.Entries();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kEach));
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(log.Count(Log::Level::Info, "writer " + std::to_string(t)), kEach);
}

TEST(LogTest, ACaptureSeesOnlyWhatWasWrittenWhileItWasOpenAndClearEmptiesIt) {
  Log::Info("before");
  Log::Capture log;
  Log::Warning("during");
  {
    Log::Capture inner;
    Log::Error("nested");
    // The nested line goes to both open captures, which is why the outer one has two entries
    // below.
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "during"));
  EXPECT_FALSE(log.Contains(Log::Level::Info, "before"));
  log.Clear();
  EXPECT_TRUE(log.Entries().empty());
}

TEST(LogTest, AQuietLogPrintsNothingWhileCapturesStillSeeEverything) {
  Log::Capture log;
  Log::SetQuiet(true);
  testing::internal::CaptureStderr();
  Log::Error("quiet error");
  const std::string printed = testing::internal::GetCapturedStderr();
  // Switched back before the checks, so the setting is restored even when one of them fails.
  Log::SetQuiet(false);
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(log.Contains(Log::Level::Error, "quiet error"));

  testing::internal::CaptureStderr();
  Log::Error("loud error");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] loud error\n");
}

}  // namespace
