/*
 * Hands the arguments, without the program's name, to RunCommandLine and returns its result as the
 * exit code.
 */
#include <string>
#include <vector>

#include "app/Game.h"

int main(int argc, char** argv) { return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc)); }
