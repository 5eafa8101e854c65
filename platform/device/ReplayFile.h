#pragma once
// A recorded run as a file of JSON lines (docs/replay-format.md): a header with the format
// version, the game's version, the seed, the run's options, the screen and the save and
// preferences the run started from; then every input event with the frame that took it,
// every frame whose length was not 1/60 s, focus and screen changes; then the last frame.
// The reader refuses a damaged file with the line and the byte where it went wrong, and a
// file of another version with what that version was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/device/Input.h"

namespace ReplayFile {
inline constexpr int kFormatVersion = 1;
// An hour of a player's drags and sticks fits; a larger file is not one the game wrote.
inline constexpr std::size_t kMaxBytes = 32 * 1024 * 1024;

struct Header {
  std::string gameVersion;
  std::uint32_t seed = 0;
  std::vector<std::string> options;  // the run's options that change what happens
  Vector2 screen{540, 960};
  std::optional<std::string> save;         // SavedGame.json as the run found it; none: no file
  std::optional<std::string> preferences;  // preferences.json likewise
};

struct FrameSeconds {
  float seconds;
};
struct FocusChange {
  bool focused;
};
struct ScreenChange {
  Vector2 size;
};
using Happening = std::variant<InputEvent, FrameSeconds, FocusChange, ScreenChange>;

struct Line {
  long frame;
  Happening what;
};

struct Replay {
  Header header;
  std::vector<Line> lines;     // frames never go back
  std::optional<long> frames;  // the last frame; none when the run never finished (a crash)
};

std::string HeaderLine(const Header& header);
std::string HappeningLine(long frame, const Happening& what);
std::string EndLine(long frames);

struct ReadResult {
  enum class Status { Ok, Foreign, Damaged, Unreadable } status = Status::Ok;
  Replay replay;
  std::string error;  // one line, for the player
};
// `gameVersion`: the version this game is; a file of another one is Foreign.
ReadResult Parse(std::string_view text, const std::string& gameVersion);
ReadResult Read(const std::string& path, const std::string& gameVersion);
}  // namespace ReplayFile
