#pragma once
// The engine log: standard error with the level, messages written exactly as given.
// Tests open a Log::Capture to read what was logged. Any thread may write (the JVM's and
// the web worker's do) and captures may be read while others write.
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
// Nothing is printed at all while quiet (fuzzing feeds millions of bad inputs); captures
// still see every entry.
void SetQuiet(bool quiet);
bool ParseLevel(std::string_view text, Level& out);

class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // A copy: other threads may be adding entries meanwhile.
  std::vector<Entry> Entries() const;
  int Count(Level level, std::string_view message) const;
  bool Contains(Level level, std::string_view message) const { return Count(level, message) > 0; }
  bool AnyContaining(std::string_view fragment) const;
  void Clear();

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> entries_;
};
}  // namespace Log
