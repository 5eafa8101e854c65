#pragma once
#include "app/CommandLine.h"

// Sets the process up from the options, runs the main loop, returns the exit code.
int RunGame(const Options& options);
