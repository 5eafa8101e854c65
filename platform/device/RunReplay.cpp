/*
 * Remembers the path of the recording under way and, on request, copies that file as it stands to
 * another place.
 */
#include "platform/device/RunReplay.h"

#include <filesystem>

#include "platform/device/ReplayFile.h"
#include "platform/device/TextFile.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::string g_path;
const ProcessReset forgetPath([] { g_path.clear(); });
}  // namespace

namespace RunReplay {
void SetPath(std::string path) { g_path = std::move(path); }

bool CopyTo(const std::string& path) {
  if (g_path.empty() || path.empty()) return false;
  TextFile::ReadResult recorded = TextFile::ReadAtMost(g_path, ReplayFile::kMaxBytes);
  if (recorded.status != TextFile::ReadResult::Status::Ok) return false;
  // The error is dropped: if the folder is still not there, the write below fails and gives false.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return TextFile::Write(path, recorded.text);
}
}  // namespace RunReplay
