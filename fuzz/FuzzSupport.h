#pragma once
// What every fuzz target shares: a data folder of its own, a quiet log, and a check that
// stops the run (with the message) when a kept value breaks its promise.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {
// A fresh temporary data folder for the run, made the game's data folder; a quiet log.
std::string PrepareDataFolder();
// Writes `text` to `path` whole, aborting when the disk refuses (not a parser failure).
void WriteFile(const std::string& path, const std::string& text);
}  // namespace Fuzz

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
