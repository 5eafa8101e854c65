#include "platform/device/TextFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/engine/Log.h"

namespace TextFile {

bool Exists(const std::string& path) {
  // The error_code overload reports trouble without throwing, so a path that cannot be examined
  // reads as false.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

namespace {
// Why `info` is not a file to read, or empty when it is a regular file.
std::string NotARegularFile(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "";
  return S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
}
}  // namespace

ReadResult ReadAtMost(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  auto failed = [&](std::string reason) {
    result.status = ReadResult::Status::Failed;
    result.reason = std::move(reason);
    return result;
  };
  // A FIFO or a device in a file's place would block the open or the reads for good: it is
  // turned down before it is opened, and the open itself never waits in case it appeared since.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (std::string why = NotARegularFile(info); !why.empty()) return failed(why);
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
    result.reason = std::strerror(errno);
    return result;
  }
  if (::fstat(fd, &info) != 0 || !NotARegularFile(info).empty()) {
    std::string reason = NotARegularFile(info);
    ::close(fd);
    return failed(reason.empty() ? std::strerror(errno) : reason);
  }
  // One byte past the limit tells a file that is too long from one that is exactly full.
  const std::size_t want = maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
  char buffer[65536];
  result.status = ReadResult::Status::Ok;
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

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::string TemporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }

// The pid in a temporary file's name, or 0 when `name` is not one of `target`'s.
pid_t TemporaryOwner(const std::filesystem::path& target, const std::string& name) {
  const std::string prefix = TemporaryPrefix(target);
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) || !name.ends_with(kSuffix)) return 0;
  const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - kSuffix.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  return ec == std::errc() && end == digits.data() + digits.size() && pid > 0 ? pid : 0;
}

// True while a process that may be writing `pid`'s temporary file is running. Our own pid
// is never writing when this is asked, so its file is a leftover of an earlier process.
bool WriterAlive(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) == 0; }
}  // namespace

bool Write(const std::string& path, const std::string& text, std::string* error) {
  std::filesystem::path target(path);
  std::filesystem::path folder = FolderOf(target);
  std::string temp = (folder / (TemporaryPrefix(target) + std::to_string(::getpid()) + ".tmp")).string();
  auto fail = [&](int err) {
    std::string reason = std::strerror(err ? err : EIO);
    Log::Error("Cannot write " + path + ": " + reason);
    if (error) *error = std::move(reason);
    return false;
  };

  // The name is this process's own: whatever holds it (a leftover, a FIFO, a link) goes, and
  // the file is made new, so the open can neither wait nor write through a link.
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno);
  errno = 0;
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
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
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

int RemoveAbandonedTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  if (!target.has_filename()) return 0;
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
    const pid_t owner = TemporaryOwner(target, entry.path().filename().string());
    std::error_code kind;
    if (owner == 0 || WriterAlive(owner) || !entry.is_regular_file(kind)) continue;
    std::error_code gone;
    if (std::filesystem::remove(entry.path(), gone)) ++removed;
  }
  return removed;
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
