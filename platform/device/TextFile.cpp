/*
 * Reads and replaces whole files through POSIX descriptors, turning errno into a status, a reason
 * text or a log line. Read is ReadAtMost without a limit. Write fills a sibling temporary file
 * first, and only the final rename touches the target path. No state is kept between calls.
 */
#include "platform/device/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace TextFile {

bool Exists(const std::string& path) {
  // The error_code overload reports trouble without throwing, so a path that cannot be examined
  // reads as false.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

ReadResult ReadAtMost(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOENT also covers a missing parent folder, so a file in a folder not yet created is
    // Missing.
    result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat info {};
  // Asking the open descriptor, not the path, means the checked file is the one that gets read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = ReadResult::Status::Failed;
    result.reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    ::close(fd);
    return result;
  }
  // One byte past the limit tells a file that is too long from one that is exactly full.
  const std::size_t want = maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
  char buffer[65536];
  result.status = ReadResult::Status::Ok;
  // With maxBytes 10, want is 11: a 10-byte file ends with 10 bytes and is Ok, while a 500-byte
  // file stops at 11 and becomes TooLarge. At the largest size_t the extra byte is left out, since
  // adding it would wrap to 0 and read nothing.
  while (result.text.size() < want) {
    std::size_t chunk = std::min(sizeof buffer, want - result.text.size());
    ssize_t n = ::read(fd, buffer, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadResult::Status::Failed;
      result.reason = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (result.status == ReadResult::Status::Ok && result.text.size() > maxBytes) {
    result.status = ReadResult::Status::TooLarge;
    result.reason = "larger than " + std::to_string(maxBytes) + " bytes";
  }
  // Partial text is dropped, so text holds data only when the status is Ok.
  if (result.status != ReadResult::Status::Ok) result.text.clear();
  return result;
}

std::optional<std::string> Read(const std::string& path) {
  // An empty file gives an empty string here, not nullopt.
  ReadResult result = ReadAtMost(path, std::numeric_limits<std::size_t>::max());
  if (result.status != ReadResult::Status::Ok) return std::nullopt;
  return std::move(result.text);
}

namespace {
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // One write may take fewer bytes than asked, so the loop moves on by what was accepted.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

bool Write(const std::string& path, const std::string& text, std::string* error) {
  std::filesystem::path target(path);
  std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // Process 42 writing saves/a.json uses saves/.a.json.42.tmp. It must sit in the same folder
  // because a rename cannot cross file systems.
  std::string temp =
      (folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp")).string();
  auto fail = [&](int err) {
    std::string reason = std::strerror(err ? err : EIO);
    Log::Error("Cannot write " + path + ": " + reason);
    if (error) *error = std::move(reason);
    return false;
  };

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno);
  errno = 0;
  // The data is synced before the rename, so the target name does not come to point at contents
  // still waiting to reach the disk.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Saved before close can overwrite errno. If only close fails, err may still be 0, and fail then
  // reports EIO.
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(err);
  }
  // Syncing the folder makes the rename itself durable. It is best effort: the new file is already
  // in place, so a failure here does not change the result.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool Delete(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) {
    Log::Error("Cannot delete " + path + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace TextFile
