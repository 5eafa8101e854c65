#include "platform/device/CacheFile.h"

#include <unistd.h>

#include <algorithm>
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

constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325ull;

// FNV-1a over 8-byte words, then the tail byte by byte: each step is a bijection of the
// running value, so any changed word or byte changes the result. Data may be summed in
// pieces, `h` carried from one to the next, as long as every piece but the last is a
// whole number of words.
std::uint64_t Checksum(const void* data, std::size_t size, std::uint64_t h = kChecksumStart) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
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

// The header of a file of `version` whose stored size matches its length; `in` is then
// just past the header.
std::optional<Header> ReadHeader(std::ifstream& in, std::uint32_t version) {
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  Header h{};
  if (size < sizeof h) return std::nullopt;
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  if (h.magic != kMagic || h.version != version || h.bytes != size - sizeof h) return std::nullopt;
  return h;
}
}  // namespace

namespace CacheFile {

bool LoadInto(const std::string& path, std::uint32_t version, const std::function<void*(std::size_t bytes)>& place) {
  std::ifstream in(path, std::ios::binary);
  const std::optional<Header> header = ReadHeader(in, version);
  if (!header) return false;
  const Header& h = *header;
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

std::optional<Extent> Check(const std::string& path, std::uint32_t version) {
  std::ifstream in(path, std::ios::binary);
  const std::optional<Header> header = ReadHeader(in, version);
  if (!header) return std::nullopt;
  std::vector<char> piece(std::size_t{1} << 16);  // a whole number of checksum words
  std::uint64_t h = kChecksumStart;
  for (std::uint64_t left = header->bytes; left > 0;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
    if (!in.read(piece.data(), static_cast<std::streamsize>(n))) return std::nullopt;
    h = Checksum(piece.data(), n, h);
    left -= n;
  }
  if (h != header->checksum) return std::nullopt;
  return Extent{sizeof(Header), static_cast<std::size_t>(header->bytes)};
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
