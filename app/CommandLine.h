#pragma once
// The spintops command line. Bad input is reported in one line naming the flag.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "arena/AutoPlayer.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::string dataDir;
  std::string scene = "SplashScreen";
  std::optional<std::uint32_t> seed;
  Log::Level logLevel = Log::Level::Info;
  std::string host = "desktop";  // desktop, none or jvm:CLASSPATH
  std::string screenshot;        // PNG of the last frame, written at exit (windowed runs)
  bool autoplay = false;         // the arena plays itself; first scene MainMenu unless --scene
  std::optional<int> matches;    // with an autoplay flag: quit after this many results
  // The kit game plays itself: its levels (--autoplay-levels) or survival (--autoplay-survival).
  enum class KitAutoplay { None, Levels, Survival } kitAutoplay = KitAutoplay::None;
  bool demoPanel = false;       // the kit game's demo panel of level buttons
  bool autoplayDouble = false;  // with --autoplay: ask the host to double every result's coins
  bool noFrameCap = false;      // windowed frames as fast as they render, for measuring
  bool showFps = false;         // the frame-rate counter for this run, whatever the settings say
  std::string frameTimes;       // every frame's interval in milliseconds, one a line, written at exit
  Antialiasing antialiasing = Antialiasing::Auto;
  Shading shading = Shading::Auto;
  AutoPlayer::Skill autoplaySkill = AutoPlayer::Skill::Novice;
  std::string adConfigServer;  // scheme and host of the advert-configuration server
  std::string record;          // also write the run's replay here
  std::string replay;          // play this recorded run back
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The options of a command line that decide what happens in the run, as a replay keeps them:
// without where it runs (window, data folder, frames), what it writes, its seed and its logging.
std::vector<std::string> RecordedOptions(const std::vector<std::string>& args);
// A replay's options joined with the replaying command line's own: the recorded ones decide
// the run; --headless, --frames, --data-dir, --screenshot, --log-level and the window's come
// from the replaying command.
ParseResult ReplayCommandLine(const std::vector<std::string>& recorded, std::uint32_t seed, const Options& replaying);
std::string UsageText();
