#pragma once
// The spintops command line. Bad input is reported in one line naming the flag.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::string dataDir;
  std::string scene = "SplashScreen";
  std::optional<std::uint32_t> seed;
  Log::Level logLevel = Log::Level::Info;
  std::string host = "desktop";  // desktop, none or jvm:CLASSPATH
  std::string screenshot;  // PNG of the last frame, written at exit (windowed runs)
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
