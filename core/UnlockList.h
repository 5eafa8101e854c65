#pragma once
// The record's unlock lists (tops, tables, kit players) kept as long as the list they
// unlock: a new list gets the first entry unlocked, a shorter stored one is padded with
// locked entries, a longer one is left as it is.
#include <vector>

void PadUnlockList(std::vector<bool>& flags, int count);
