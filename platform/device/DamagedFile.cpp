#include "platform/device/DamagedFile.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace DamagedFile {
namespace {
namespace fs = std::filesystem;

// "20270103T122255Z": sorts as it happened.
constexpr std::size_t kStampLength = 16;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[kStampLength + 1];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string CopyPrefix(const fs::path& original) { return original.filename().string() + ".broken-"; }

// The order of a kept copy's name: its time, then its counter (none counts as 1). Empty
// time when `name` is not a kept copy of this file.
std::pair<std::string, int> CopyOrder(const std::string& prefix, const std::string& name) {
  if (!name.starts_with(prefix) || name.size() < prefix.size() + kStampLength) return {};
  std::string stamp = name.substr(prefix.size(), kStampLength);
  const std::string_view rest = std::string_view(name).substr(prefix.size() + kStampLength);
  if (rest.empty()) return {stamp, 1};
  int counter = 0;
  auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), counter);
  if (rest[0] != '-' || ec != std::errc() || end != rest.data() + rest.size() || counter < 2) return {};
  return {stamp, counter};
}

using Copies = std::vector<std::pair<std::pair<std::string, int>, fs::path>>;

// The kept copies of `original` (regular files only), oldest first.
Copies KeptCopies(const fs::path& original) {
  const std::string prefix = CopyPrefix(original);
  Copies copies;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(original.parent_path(), ec)) {
    auto order = CopyOrder(prefix, entry.path().filename().string());
    std::error_code kind;
    if (!order.first.empty() && entry.is_regular_file(kind)) copies.emplace_back(std::move(order), entry.path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

void DropOldestCopies(const fs::path& original) {
  const Copies copies = KeptCopies(original);
  for (std::size_t i = 0; i + kCopiesKept < copies.size(); ++i) {
    std::error_code gone;
    fs::remove(copies[i].second, gone);
  }
}

// Counters only grow within one second, so a newer copy never sorts before an older one.
int NextCounter(const fs::path& original, const std::string& stamp) {
  int next = 1;
  for (const auto& copy : KeptCopies(original)) {
    if (copy.first.first == stamp) next = std::max(next, copy.first.second + 1);
  }
  return next;
}
}  // namespace

KeptAside KeepAside(const std::string& path) {
  const fs::path original = fs::absolute(fs::path(path));
  const std::string stamp = UtcStamp();
  const std::string base = (original.parent_path() / (CopyPrefix(original) + stamp)).string();
  KeptAside kept;
  // Any name already in use (an earlier copy, a folder) is passed over, never replaced.
  const int first = NextCounter(original, stamp);
  for (int counter = first; counter < first + 100 && kept.path.empty(); ++counter) {
    const std::string candidate = counter == 1 ? base : base + "-" + std::to_string(counter);
    std::error_code ec;
    if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
    fs::rename(original, candidate, ec);
    if (ec) {
      kept.error = ec.message();
      return kept;
    }
    kept.path = candidate;
  }
  if (kept.path.empty()) {
    kept.error = "no free name beside it";
    return kept;
  }
  DropOldestCopies(original);
  return kept;
}

}  // namespace DamagedFile
