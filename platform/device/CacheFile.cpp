#include "platform/device/CacheFile.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {
constexpr std::array<char, 8> kMagic = {'S', 'P', 'I', 'N', 'C', 'A', 'C', 'H'};

struct Header {
  std::array<char, 8> magic;
  std::uint32_t version;
  std::uint32_t reserved;
  std::uint64_t bytes;
  std::uint64_t checksum;
};

// FNV-1a: cheap, and any flipped or cut byte changes it.
std::uint64_t Checksum(const void* data, std::size_t size) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= bytes[i];
    h *= 0x100000001b3ull;
  }
  return h;
}
}  // namespace

namespace CacheFile {

std::optional<Bytes> Load(const std::string& path, std::uint32_t version) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(in.tellg());
  Header h{};
  if (size < sizeof h) return std::nullopt;
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  if (h.magic != kMagic || h.version != version || h.bytes != size - sizeof h) return std::nullopt;
  Bytes data(static_cast<std::size_t>(h.bytes));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return std::nullopt;
  if (Checksum(data.data(), data.size()) != h.checksum) return std::nullopt;
  return data;
}

bool Store(const std::string& path, std::uint32_t version, const void* data, std::size_t bytes) {
  // The process id keeps two games filling one cache from sharing a temporary file.
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header h{kMagic, version, 0, bytes, Checksum(data, bytes)};
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
    if (!out.flush()) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace CacheFile
