#pragma once
// A record whose hash verifies can still hold values the game cannot use (a file from a
// build with more tops, or one made by hand with a valid hash): no level below 1, no debt,
// no more unlock flags than there are tables, characters and tops, a selection within them,
// no store item owed, no level with fewer than none or more than the most stars.
#include <string>
#include <vector>

#include "core/SaveData.h"

// Brings `record` into range for `tables` table skins (as many as kit characters) and `tops` tops; one
// line per value changed ("Level 0 -> 1"), none when it was in range.
std::vector<std::string> BringSaveIntoRange(SaveData& record, int tables, int tops);
