#include "platform/engine/ProcessReset.h"

#include <vector>

namespace {
// Built on first use, so registrations from other files' static initialisers find it.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

ProcessReset::ProcessReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessReset::RunAll() {
  for (const auto& reset : Resets()) reset();
}
