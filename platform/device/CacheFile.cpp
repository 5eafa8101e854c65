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

// FNV-1a over 8-byte words, then the tail byte by byte: each step is a bijection of the
// running value, so any changed word or byte changes the result.
std::uint64_t Checksum(const void* data, std::size_t size) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t h = 0xcbf29ce484222325ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * kPrime;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  return h;
}
}  // namespace

namespace CacheFile {

bool LoadInto(const std::string& path, std::uint32_t version, const std::function<void*(std::size_t bytes)>& place) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const auto size = static_cast<std::uint64_t>(in.tellg());
  Header h{};
  if (size < sizeof h) return false;
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
  if (h.magic != kMagic || h.version != version || h.bytes != size - sizeof h) return false;
  void* data = place(static_cast<std::size_t>(h.bytes));
  if (!data && h.bytes > 0) return false;
  if (h.bytes > 0 && !in.read(static_cast<char*>(data), static_cast<std::streamsize>(h.bytes))) return false;
  return Checksum(data, static_cast<std::size_t>(h.bytes)) == h.checksum;
}

std::optional<Bytes> Load(const std::string& path, std::uint32_t version) {
  Bytes data;
  if (!LoadInto(path, version, [&data](std::size_t bytes) {
        data.resize(bytes);
        return static_cast<void*>(data.data());
      })) {
    return std::nullopt;
  }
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
