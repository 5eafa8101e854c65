/*
 * Pads in place: an empty list with count 3 becomes true, false, false.
 */
#include "core/UnlockList.h"

void PadUnlockList(std::vector<bool>& flags, int count) {
  if (flags.empty() && count > 0) flags.push_back(true);
  while (static_cast<int>(flags.size()) < count) flags.push_back(false);
}
