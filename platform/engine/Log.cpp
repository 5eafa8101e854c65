/*
 * Sends each message to every open Capture and then, if it passes the filters, to standard error.
 * Write is the one path: the level helpers forward to it, and it appends straight into the
 * captures listed in g_captures. A Capture joins that list when built and leaves it when
 * destroyed. One mutex covers the list, the entries and the printing, so readers wait while a
 * message is being delivered.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Log {
namespace {
// Atomic because the setters change these two without taking g_mutex while other threads may be in
// Write.
std::atomic<Level> g_minimum = Level::Info;
std::atomic<bool> g_quiet = false;
// Guards the capture list, every capture's entries, and keeps printed lines whole and in
// the order the captures saw them.
std::mutex g_mutex;
std::vector<Capture*> g_captures;

const char* Name(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "info";
}
}  // namespace

void Write(Level level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  for (Capture* c : g_captures) c->entries_.push_back({level, std::string(message)});
  if (g_quiet || level < g_minimum) return;
  // The explicit length is needed because a string_view need not end in a null byte.
  std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(message.size()), message.data());
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
void SetMinimumLevel(Level level) { g_minimum = level; }
void SetQuiet(bool quiet) { g_quiet = quiet; }

// Matches exactly the lower-case names Name gives, so "Error" is refused. On failure `out` keeps
// its value, and a caller's default survives.
bool ParseLevel(std::string_view text, Level& out) {
  for (Level l : {Level::Info, Level::Warning, Level::Error}) {
    if (text == Name(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

Capture::Capture() {
  std::lock_guard lock(g_mutex);
  g_captures.push_back(this);
}

Capture::~Capture() {
  std::lock_guard lock(g_mutex);
  // Taking the lock here makes a Write in progress finish with this capture before its entries go
  // away.
  std::erase(g_captures, this);
}

std::vector<Entry> Capture::Entries() const {
  std::lock_guard lock(g_mutex);
  return entries_;
}

void Capture::Clear() {
  std::lock_guard lock(g_mutex);
  entries_.clear();
}

int Capture::Count(Level level, std::string_view message) const {
  std::lock_guard lock(g_mutex);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.level == level && e.message == message; }));
}

bool Capture::AnyContaining(std::string_view fragment) const {
  std::lock_guard lock(g_mutex);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.message.find(fragment) != std::string::npos; });
}
}  // namespace Log
