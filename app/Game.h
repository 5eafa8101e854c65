#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

#include "platform/device/ReplayFile.h"

// Exit code of a run that found another copy of the game on its data folder.
inline constexpr int kExitFolderInUse = 3;
// Exit code of a windowed run that found no font to draw its texts with.
inline constexpr int kExitNoFont = 4;
// Exit codes of a replay recorded by another version, and of one that is damaged or missing.
inline constexpr int kExitReplayForeign = 5;
inline constexpr int kExitReplayDamaged = 6;
// Exit code of a run whose text tables are missing, damaged or do not match.
inline constexpr int kExitNoTexts = 7;

// What a run is recorded from or played back from.
struct RunHistory {
  std::vector<std::string> recordedOptions;  // a live run: its options, as its replay keeps them
  std::optional<ReplayFile::Replay> replay;  // a replayed run: the recording
};

// Sets the process up from the options, runs the main loop, returns the exit code.
int RunGame(const Options& options, RunHistory history = {});
// The whole program from its arguments (without the program name): usage errors print one
// line and give 2, --help prints the usage, anything else runs the game.
int RunCommandLine(const std::vector<std::string>& args);
