/*
 * Feeds argument lists to the command line parser and compares the options or the exact error text
 * that comes back. ParseCommandLine takes the arguments without the program name and returns a
 * ParseResult, whose error is empty when the line was accepted. Most of the checks are tables of
 * cases run through one loop, so a new flag or rule usually means a new row. The last test follows
 * a recorded run: RecordedOptions filters the arguments worth keeping, and ReplayCommandLine joins
 * them with a seed and the options of the replaying process.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CommandLine.h"

namespace {

// Frames and seed are optionals, so "not given" stays distinct from a number; seed 0, for one, is
// a valid choice. The empty data directory likewise means that none was given.
TEST(CommandLineTest, NoArgumentsGiveTheWindowedDefaults) {
  ParseResult r = ParseCommandLine({});
  EXPECT_TRUE(r.error.empty());
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames.has_value());
  EXPECT_EQ(r.options.dataDir, "");
  EXPECT_EQ(r.options.scene, "SplashScreen");
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_EQ(r.options.logLevel, Log::Level::Info);
  EXPECT_FALSE(r.options.help);
  EXPECT_FALSE(r.options.noFrameCap);
  EXPECT_FALSE(r.options.showFps);
  EXPECT_EQ(r.options.antialiasing, Antialiasing::Auto);
  EXPECT_EQ(r.options.shading, Shading::Auto);
}

// The seed is the largest 32-bit unsigned value, which a parser going through a signed int would
// lose. Asking for help does not discard the options read before it.
TEST(CommandLineTest, EveryFlagIsRead) {
  ParseResult r = ParseCommandLine({"--headless", "--frames", "60", "--data-dir", "/tmp/d", "--scene", "MainMenu",
                                    "--seed", "4294967295", "--log-level", "warning", "--help"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 60);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.scene, "MainMenu");
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.logLevel, Log::Level::Warning);
  EXPECT_TRUE(r.options.help);
}

// Each row pairs an argument list with a predicate on the parsed options, so a row can check a
// side effect as well as the value given.
TEST(CommandLineTest, GoodValues) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
  };
  const Case cases[] = {
      {{"--frames", "1"}, [](const Options& o) { return o.frames == 1; }},
      {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }},
      {{"--log-level", "error"}, [](const Options& o) { return o.logLevel == Log::Level::Error; }},
      {{"--log-level", "info"}, [](const Options& o) { return o.logLevel == Log::Level::Info; }},
      {{"-h"}, [](const Options& o) { return o.help; }},
      {{"--autoplay"}, [](const Options& o) { return o.autoplaySkill == AutoPlayer::Skill::Novice; }},
      {{"--autoplay", "--autoplay-double"}, [](const Options& o) { return o.autoplay && o.autoplayDouble; }},
      {{"--autoplay", "--autoplay-skill", "competent"},
       [](const Options& o) { return o.autoplay && o.autoplaySkill == AutoPlayer::Skill::Competent; }},
      {{"--autoplay", "--autoplay-skill", "idle"},
       [](const Options& o) { return o.autoplay && o.autoplaySkill == AutoPlayer::Skill::Idle; }},
      {{"--frames", "5", "--frames", "7"}, [](const Options& o) { return o.frames == 7; }},
      {{"--autoplay-levels", "--matches", "12"},
       [](const Options& o) {
         // No --scene is given here, yet the run starts in MainMenu instead of the usual
         // SplashScreen. The survival row below shows that an explicit --scene wins over such a
         // default.
         return o.kitAutoplay == Options::KitAutoplay::Levels && o.matches == 12 && o.scene == "MainMenu";
       }},
      {{"--autoplay-survival", "--scene", "GamePlay"},
       [](const Options& o) { return o.kitAutoplay == Options::KitAutoplay::Survival && o.scene == "GamePlay"; }},
      {{"--demo-panel"}, [](const Options& o) { return o.demoPanel && o.kitAutoplay == Options::KitAutoplay::None; }},
      {{"--data-dir", "dir with spaces/开"}, [](const Options& o) { return o.dataDir == "dir with spaces/开"; }},
      {{"--no-frame-cap"}, [](const Options& o) { return o.noFrameCap; }},
      {{"--show-fps"}, [](const Options& o) { return o.showFps && !o.headless; }},
      {{"--frame-times", "/tmp/frames.txt"}, [](const Options& o) { return o.frameTimes == "/tmp/frames.txt"; }},
      {{"--antialiasing", "on"}, [](const Options& o) { return o.antialiasing == Antialiasing::On; }},
      {{"--antialiasing", "off"}, [](const Options& o) { return o.antialiasing == Antialiasing::Off; }},
      {{"--antialiasing", "auto"}, [](const Options& o) { return o.antialiasing == Antialiasing::Auto; }},
      {{"--shading", "full"}, [](const Options& o) { return o.shading == Shading::Full; }},
      {{"--shading", "light"}, [](const Options& o) { return o.shading == Shading::Light; }},
      {{"--shading", "light", "--shading", "auto"}, [](const Options& o) { return o.shading == Shading::Auto; }},
      {{"--ad-config-server", "http://127.0.0.1:8080"},
       [](const Options& o) { return o.adConfigServer == "http://127.0.0.1:8080"; }},
      {{"--ad-config-server", "https://ads.example.com"},
       [](const Options& o) { return o.adConfigServer == "https://ads.example.com"; }},
  };
  // The first argument labels a failure, so a row here must not have an empty argument list.
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_TRUE(r.error.empty()) << c.args[0] << ": " << r.error;
    EXPECT_TRUE(c.holds(r.options)) << c.args[0];
  }
}

// The texts are compared whole, so a change of wording in the parser has to be made here too.
TEST(CommandLineTest, BadCommandLinesGiveOneLineNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The rows fall into groups: unknown words, a flag at the end without its value, values out of
  // range or malformed, and flags that need or exclude another. Numbers must be used up entirely,
  // so 60x and 1.5 fail instead of reading as 60 and 1, and 4294967296 is one past the largest
  // seed. --autoplay-skill novice is refused without --autoplay although novice is the default, so
  // the parser must notice that the flag was given, not just compare its value.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown flag: --fullscreen"},
      {{"--headless", "extra"}, "unknown flag: extra"},
      {{"--frames=60"}, "unknown flag: --frames=60"},
      {{"--frames"}, "missing value for --frames"},
      {{"--headless", "--data-dir"}, "missing value for --data-dir"},
      {{"--scene"}, "missing value for --scene"},
      {{"--seed"}, "missing value for --seed"},
      {{"--log-level"}, "missing value for --log-level"},
      {{"--frames", "0"}, "bad value for --frames: '0' (a whole number >= 1)"},
      {{"--frames", "-3"}, "bad value for --frames: '-3' (a whole number >= 1)"},
      {{"--frames", "ten"}, "bad value for --frames: 'ten' (a whole number >= 1)"},
      {{"--frames", "60x"}, "bad value for --frames: '60x' (a whole number >= 1)"},
      {{"--frames", "1.5"}, "bad value for --frames: '1.5' (a whole number >= 1)"},
      {{"--frames", ""}, "bad value for --frames: '' (a whole number >= 1)"},
      {{"--frames", "99999999999999999999999"},
       "bad value for --frames: '99999999999999999999999' (a whole number >= 1)"},
      {{"--seed", "-1"}, "bad value for --seed: '-1' (a whole number 0..4294967295)"},
      {{"--seed", "4294967296"}, "bad value for --seed: '4294967296' (a whole number 0..4294967295)"},
      {{"--seed", "0x10"}, "bad value for --seed: '0x10' (a whole number 0..4294967295)"},
      {{"--log-level", "debug"}, "bad value for --log-level: 'debug' (info, warning or error)"},
      {{"--autoplay", "--autoplay-skill", "expert"},
       "bad value for --autoplay-skill: 'expert' (novice, competent or idle)"},
      {{"--autoplay-skill", "novice"}, "--autoplay-skill needs --autoplay"},
      {{"--autoplay-double"}, "--autoplay-double needs --autoplay"},
      {{"--matches", "3"}, "--matches needs --autoplay, --autoplay-levels or --autoplay-survival"},
      {{"--autoplay", "--autoplay-levels"},
       "--autoplay plays the arena: it does not go with --autoplay-levels or --autoplay-survival"},
      {{"--log-level", "INFO"}, "bad value for --log-level: 'INFO' (info, warning or error)"},
      {{"--data-dir", ""}, "bad value for --data-dir: empty path"},
      {{"--antialiasing"}, "missing value for --antialiasing"},
      {{"--antialiasing", "4x"}, "bad value for --antialiasing: '4x' (auto, on or off)"},
      {{"--shading"}, "missing value for --shading"},
      {{"--shading", "per-vertex"}, "bad value for --shading: 'per-vertex' (auto, full or light)"},
      {{"--ad-config-server"}, "missing value for --ad-config-server"},
      {{"--ad-config-server", "http://ads.example.com"},
       "bad value for --ad-config-server: plain HTTP is only allowed to a loopback address (use https): "
       "http://ads.example.com"},
      {{"--ad-config-server", "127.0.0.1:8080"},
       "bad value for --ad-config-server: not an absolute http or https address: 127.0.0.1:8080"},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, c.error);
    // The expected texts hold no line break, so this also guards rows added later.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// A plain substring search: it shows that a flag is mentioned, not that its description is right.
// The list is kept by hand, so a new flag has to be added here to be covered.
TEST(CommandLineTest, UsageNamesEveryFlag) {
  const std::string usage = UsageText();
  for (const char* flag :
       {"--headless", "--frames", "--data-dir", "--scene", "--seed", "--log-level", "--help", "--no-frame-cap",
        "--show-fps", "--frame-times", "--antialiasing", "--shading", "--ad-config-server", "--autoplay-levels",
        "--autoplay-survival", "--demo-panel", "--record", "--replay"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace

namespace {

// The accepted value is stored exactly as typed, class path included; splitting it is not the
// parser's work.
TEST(CommandLineTest, HostIsDesktopNoneOrAJvmClassPath) {
  EXPECT_EQ(ParseCommandLine({}).options.host, "desktop");
  for (const char* good : {"desktop", "none", "jvm", "jvm:/opt/host.jar", "jvm:a.jar:classes"}) {
    ParseResult r = ParseCommandLine({"--host", good});
    EXPECT_TRUE(r.error.empty()) << good << ": " << r.error;
    EXPECT_EQ(r.options.host, good);
  }
  // Bare jvm is fine, but jvm: with nothing after the colon is refused. The words are
  // case-sensitive, and an empty value is an error, not a request for the default.
  for (const char* bad : {"jvm:", "JVM", "Desktop", ""}) {
    EXPECT_EQ(ParseCommandLine({"--host", bad}).error,
              std::string("bad value for --host: '") + bad + "' (desktop, none, jvm or jvm:CLASSPATH)");
  }
  EXPECT_EQ(ParseCommandLine({"--host"}).error, "missing value for --host");
  EXPECT_NE(UsageText().find("--host"), std::string::npos);
}

// A flag that is left out of the recording takes its value with it: both --frames and 9 go, while
// --matches keeps its 3. A value left behind would be refused as an unknown flag when the
// recording is read again.
TEST(CommandLineTest, ReplaysAreRecordedAndPlayedWithTheRunsOwnOptions) {
  ParseResult rec = ParseCommandLine({"--autoplay", "--record", "/tmp/r.replay"});
  ASSERT_TRUE(rec.error.empty()) << rec.error;
  EXPECT_EQ(rec.options.record, "/tmp/r.replay");
  // What decides the run is kept; where it runs, what it writes and its seed are not.
  EXPECT_EQ(
      RecordedOptions({"--headless", "--autoplay-levels", "--frames", "9", "--matches", "3", "--data-dir", "d",
                       "--record", "f", "--seed", "5", "--log-level", "error", "--demo-panel", "--screenshot", "s"}),
      (std::vector<std::string>{"--autoplay-levels", "--matches", "3", "--demo-panel"}));

  // These stand for the options of the process doing the replay. They say where it runs and for
  // how long, and must survive the merge with the recorded arguments.
  Options replaying;
  replaying.headless = true;
  replaying.dataDir = "/tmp/b";
  replaying.replay = "/tmp/r.replay";
  replaying.frames = 100;
  // The seed is passed separately because RecordedOptions drops it. The recorded arguments name no
  // scene, so MainMenu below follows from --autoplay.
  ParseResult replayed =
      ReplayCommandLine({"--autoplay", "--matches", "2", "--autoplay-skill", "competent"}, 77, replaying);
  ASSERT_TRUE(replayed.error.empty()) << replayed.error;
  EXPECT_TRUE(replayed.options.autoplay);
  EXPECT_EQ(replayed.options.matches, 2);
  EXPECT_EQ(replayed.options.autoplaySkill, AutoPlayer::Skill::Competent);
  EXPECT_EQ(replayed.options.seed, 77u);
  EXPECT_EQ(replayed.options.scene, "MainMenu");
  EXPECT_TRUE(replayed.options.headless);
  EXPECT_EQ(replayed.options.dataDir, "/tmp/b");
  EXPECT_EQ(replayed.options.frames, 100);
  // A recorded argument that fails to parse gives the usual message behind a prefix, which tells
  // the user that the replay is at fault and not the line they typed.
  EXPECT_EQ(ReplayCommandLine({"--matches", "x"}, 1, replaying).error,
            "the replay's options do not read: bad value for --matches: 'x' (a whole number >= 1)");

  // A replay needs a data directory, because it writes the recorded save and preferences there,
  // and it refuses flags that would alter the run, such as a new seed.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--replay", "r"}, "--replay needs --data-dir DIR: it lays the recorded save and preferences there"},
      {{"--replay", "r", "--data-dir", "d", "--record", "x"},
       "--replay plays a recorded run: it does not go with --record"},
      {{"--replay", "r", "--data-dir", "d", "--seed", "3"},
       "--replay brings the recorded run's own options and seed: give only --headless, --frames, --data-dir, "
       "--screenshot, --log-level and the window's options"},
      {{"--record", ""}, "bad value for --record: empty path"},
      {{"--replay"}, "missing value for --replay"},
  };
  for (const auto& [args, error] : refused) EXPECT_EQ(ParseCommandLine(args).error, error);
  // The counterpart to the refusals: flags that only say where and how long to run go together
  // with --replay.
  EXPECT_TRUE(ParseCommandLine({"--replay", "r", "--data-dir", "d", "--headless", "--frames", "5"}).error.empty());
}

}  // namespace
