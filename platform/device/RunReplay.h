#pragma once
// Where the running game records its replay, so that a part of the game can keep a copy of
// the run so far (a best trial keeps the run it came from).
#include <string>

namespace RunReplay {
// Set by the recorder while it writes `path`; empty when nothing is recorded.
void SetPath(std::string path);
// Copies what has been recorded up to the last finished frame to `path`; false when there is
// no recording or the copy failed.
bool CopyTo(const std::string& path);
}  // namespace RunReplay
