#pragma once
// Data the game can always make again (synthesised sounds, painted pictures) kept in a file,
// so a later start loads it instead of making it. A file answers only for the version of
// the recipe it was made from; a file that is short, long, of another version or whose
// checksum does not match answers nothing, and the caller makes the data again. Safe to use
// from worker threads: it touches nothing but the file it is given.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CacheFile {
using Bytes = std::vector<std::uint8_t>;
// The stored bytes, or nothing when the file is missing, damaged or of another version.
std::optional<Bytes> Load(const std::string& path, std::uint32_t version);
// The same, read straight into memory the caller places for the stored size (`place` may
// answer nullptr to refuse that size). False when nothing good was read; the memory
// placed may then hold anything.
bool LoadInto(const std::string& path, std::uint32_t version, const std::function<void*(std::size_t bytes)>& place);
// Where the stored bytes of a good file lie in it, checked as Load checks them but read
// through a small buffer and never held: for data that is read from the file later on.
struct Extent {
  std::size_t offset = 0;
  std::size_t bytes = 0;
};
std::optional<Extent> Check(const std::string& path, std::uint32_t version);
// Written under a temporary name and renamed over `path`, so readers never see half a file.
// False when it cannot be written (the data is then simply made again next time).
bool Store(const std::string& path, std::uint32_t version, const void* data, std::size_t bytes);
}  // namespace CacheFile
