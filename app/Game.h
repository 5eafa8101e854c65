#pragma once
#include <string>
#include <vector>

#include "app/CommandLine.h"

// Exit code of a run that found another copy of the game on its data folder.
inline constexpr int kExitFolderInUse = 3;
// Exit code of a windowed run that found no font to draw its texts with.
inline constexpr int kExitNoFont = 4;

// Sets the process up from the options, runs the main loop, returns the exit code.
int RunGame(const Options& options);
// The whole program from its arguments (without the program name): usage errors print one
// line and give 2, --help prints the usage, anything else runs the game.
int RunCommandLine(const std::vector<std::string>& args);
