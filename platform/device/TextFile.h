#pragma once
// Whole-file text I/O. Writes are atomic: a crash or a full disk never leaves a
// half-written file in place of the old one.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace TextFile {
bool Exists(const std::string& path);

struct ReadResult {
  enum class Status { Ok, Missing, Failed, TooLarge };
  Status status = Status::Missing;
  std::string text;    // the whole file when Ok
  std::string reason;  // why it was not read, for the log
};
// Reads at most `maxBytes`: a longer file is TooLarge and is never held in memory whole.
// Missing is only "no such file"; any other failure (permission, I/O, a folder) is Failed.
// Anything but a regular file (a FIFO, a device, a link to one) is Failed at once, never waited on.
ReadResult ReadAtMost(const std::string& path, std::size_t maxBytes);
// The whole file, empty on any failure.
std::optional<std::string> Read(const std::string& path);
// Temporary file in the same folder, flushed and synced, renamed over the target, folder
// synced. On failure the previous file stays, the reason is logged as an error and, when
// asked for, handed back in `error`. The temporary name carries the process id, so two
// writers never share one.
bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);
// Removes the temporary files that writers of `path` left behind when they were killed
// mid-write; a temporary file of a process still running is left alone. Answers how many went.
int RemoveAbandonedTemporaries(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool Delete(const std::string& path);
}  // namespace TextFile
