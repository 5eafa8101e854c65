#pragma once
#include "app/CommandLine.h"

// Exit code of a run that found another copy of the game on its data folder.
inline constexpr int kExitFolderInUse = 3;

// Sets the process up from the options, runs the main loop, returns the exit code.
int RunGame(const Options& options);
