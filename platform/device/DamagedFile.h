#pragma once
// A file found damaged is moved aside, never deleted: it becomes "<name>.broken-<UTC time>"
// in its own folder (with "-2", "-3"... when that name is taken), and the newest few such
// copies are kept, so a second damaged file never replaces the first.
#include <string>

namespace DamagedFile {

inline constexpr int kCopiesKept = 5;

struct KeptAside {
  std::string path;   // where the damaged bytes are now
  std::string error;  // why they could not be moved, when `path` is empty
  explicit operator bool() const { return !path.empty(); }
};

// Moves `path` aside and drops the oldest copies beyond kCopiesKept. When it cannot be
// moved, the file stays where it was.
KeptAside KeepAside(const std::string& path);

}  // namespace DamagedFile
