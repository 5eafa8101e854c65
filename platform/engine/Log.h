#pragma once
// The engine log: standard error with the level, messages written exactly as given.
// Tests open a Log::Capture to read what was logged.
#include <string>
#include <string_view>
#include <vector>

namespace Log {
enum class Level { Info = 0, Warning = 1, Error = 2 };

struct Entry {
  Level level;
  std::string message;
};

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Entries below this level are not printed (captures still see them).
void SetMinimumLevel(Level level);
bool ParseLevel(std::string_view text, Level& out);

class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  int Count(Level level, std::string_view message) const;
  bool Contains(Level level, std::string_view message) const { return Count(level, message) > 0; }
  bool AnyContaining(std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> entries_;
};
}  // namespace Log
