#pragma once
// Whole-file text I/O. Writes are atomic: a crash or a full disk never leaves a
// half-written file in place of the old one.
#include <optional>
#include <string>

namespace TextFile {
bool Exists(const std::string& path);
std::optional<std::string> Read(const std::string& path);
// Temporary file in the same folder, flushed and synced, renamed over the target, folder
// synced. On failure the previous file stays and the reason is logged as an error.
bool Write(const std::string& path, const std::string& text);
// True when the file is gone afterwards (also when it never existed).
bool Delete(const std::string& path);
}  // namespace TextFile
