/*
 * Writes and reads a recorded game as text, one JSON object a line: a header, then events in frame
 * order, then an end line. HeaderLine, HappeningLine and EndLine each make one finished line;
 * Parse takes them back, checking each line before use and stopping at the first problem. Fields
 * checks members and keeps the first problem, and ReadHappening picks the kind of event by the
 * member it finds. Read puts the file in front of Parse. The name tables serve both directions, so
 * writer and reader change together.
 */
#include "platform/device/ReplayFile.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"

namespace {
using Json = nlohmann::ordered_json;

constexpr const char* kMagic = "spintops";

// The enum's value is the index, so each table must keep the order of its enum: GameKey::Main is 4
// and kKeys[4] is "main". A value added to an enum needs its name in the table too.
template <class T, std::size_t N>
const char* NameOf(T value, const std::array<const char*, N>& names) {
  return names[static_cast<std::size_t>(value)];
}
template <class T, std::size_t N>
std::optional<T> ValueOf(const std::string& name, const std::array<const char*, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<T>(i);
  }
  return std::nullopt;
}
constexpr std::array<const char*, 3> kPointerKinds = {"down", "move", "up"};
constexpr std::array<const char*, 7> kKeys = {"up", "down", "left", "right", "main", "back", "pause"};
constexpr std::array<const char*, 3> kDevices = {"pointer", "keyboard", "gamepad"};

Json Pair(Vector2 v) { return Json::array({v.x, v.y}); }

Json EventJson(const InputEvent& event) {
  // The first member written is the one ReadHappening recognises the event by, so the names must
  // match there.
  Json j;
  if (const auto* p = std::get_if<PointerEvent>(&event)) {
    j["pointer"] = NameOf(p->kind, kPointerKinds);
    j["id"] = p->id;
    j["at"] = Pair(p->position);
  } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
    j["key"] = NameOf(k->key, kKeys);
    j["down"] = k->down;
    j["device"] = NameOf(k->device, kDevices);
  } else if (const auto* s = std::get_if<StickEvent>(&event)) {
    j["stick"] = Pair(s->position);
  } else if (const auto* stroke = std::get_if<StrokeEvent>(&event)) {
    j["stroke"] = Pair(stroke->vector);
  }
  return j;
}

// A problem found in one line: what it is, and where in the line (0: its start).
struct Problem {
  std::string what;
  std::size_t byte = 0;
};

// Reading one line's members, each checked for its kind; the first problem stops it.
class Fields {
 public:
  explicit Fields(const Json& j) : j_(j) {}
  std::optional<Problem> problem;

  const Json* Member(const char* name) {
    auto found = j_.find(name);
    if (found == j_.end()) {
      Fail(std::string("\"") + name + "\" is missing");
      return nullptr;
    }
    return &*found;
  }
  std::optional<long long> Integer(const char* name, long long min, long long max) {
    const Json* m = Member(name);
    if (!m) return std::nullopt;
    // Both ends are included. A number past the signed 64-bit range turns negative in get and
    // falls below min, since the callers here pass a min of 0 or more.
    if (!m->is_number_integer() || m->get<long long>() < min || m->get<long long>() > max) {
      Fail(std::string("\"") + name + "\" is not a whole number from " + std::to_string(min) + " to " +
           std::to_string(max));
      return std::nullopt;
    }
    return m->get<long long>();
  }
  std::optional<std::string> Text(const char* name) {
    const Json* m = Member(name);
    if (!m) return std::nullopt;
    if (!m->is_string()) {
      Fail(std::string("\"") + name + "\" is not a text");
      return std::nullopt;
    }
    return m->get<std::string>();
  }
  std::optional<bool> Flag(const char* name) {
    const Json* m = Member(name);
    if (!m) return std::nullopt;
    if (!m->is_boolean()) {
      Fail(std::string("\"") + name + "\" is not true or false");
      return std::nullopt;
    }
    return m->get<bool>();
  }
  // Two finite numbers, each within `limit` either way.
  std::optional<Vector2> Pair(const char* name, double limit) {
    const Json* m = Member(name);
    if (!m) return std::nullopt;
    // The size is tested before the elements are touched, and each is checked as a double before
    // it is narrowed to float.
    if (!m->is_array() || m->size() != 2 || !(*m)[0].is_number() || !(*m)[1].is_number() ||
        !Within((*m)[0].get<double>(), limit) || !Within((*m)[1].get<double>(), limit)) {
      Fail(std::string("\"") + name + "\" is not two numbers from -" + Short(limit) + " to " + Short(limit));
      return std::nullopt;
    }
    return Vector2(static_cast<float>((*m)[0].get<double>()), static_cast<float>((*m)[1].get<double>()));
  }
  // A text of a few known names.
  template <class T, std::size_t N>
  std::optional<T> Named(const char* name, const std::array<const char*, N>& names) {
    std::optional<std::string> text = Text(name);
    if (!text) return std::nullopt;
    std::optional<T> value = ValueOf<T>(*text, names);
    if (!value) Fail(std::string("\"") + name + "\" is not a known one: \"" + *text + "\"");
    return value;
  }
  void Fail(std::string what) {
    // Later problems are dropped, so a caller can read several members in a row and test once:
    // with no problem, every optional it read holds a value.
    if (!problem) problem = Problem{std::move(what), 0};
  }

 private:
  static bool Within(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
  static std::string Short(double v) { return std::to_string(static_cast<long long>(v)); }
  // Only a reference, so the line's JSON has to outlive this object.
  const Json& j_;
};

constexpr double kPixels = 1e6;  // no screen is a million pixels wide
constexpr long long kMaxFrame = std::numeric_limits<int>::max();

// Tries the members that name a kind in a fixed order; members it does not look for, the frame
// among them, are passed over. Every empty return leaves a problem in f, which is what Parse tests
// before it uses the result.
std::optional<ReplayFile::Happening> ReadHappening(const Json& j, Fields& f) {
  using namespace ReplayFile;
  if (j.contains("pointer")) {
    auto kind = f.Named<PointerEvent::Kind>("pointer", kPointerKinds);
    auto id = f.Integer("id", 0, std::numeric_limits<int>::max());
    auto at = f.Pair("at", kPixels);
    if (f.problem) return std::nullopt;
    return InputEvent(PointerEvent{*kind, static_cast<int>(*id), *at});
  }
  if (j.contains("key")) {
    auto key = f.Named<GameKey>("key", kKeys);
    auto down = f.Flag("down");
    auto device = f.Named<InputDevice>("device", kDevices);
    if (f.problem) return std::nullopt;
    return InputEvent(KeyEvent{*key, *down, *device});
  }
  if (j.contains("stick")) {
    auto at = f.Pair("stick", 1);
    if (f.problem) return std::nullopt;
    return InputEvent(StickEvent{*at});
  }
  if (j.contains("stroke")) {
    auto v = f.Pair("stroke", kPixels);
    if (f.problem) return std::nullopt;
    return InputEvent(StrokeEvent{*v});
  }
  if (j.contains("dt")) {
    const Json& dt = j["dt"];
    // At 60 frames a second this is about 0.0167; a length of 0 would mean no time passed and is
    // refused, while exactly 1 is taken.
    if (!dt.is_number() || !std::isfinite(dt.get<double>()) || dt.get<double>() <= 0 || dt.get<double>() > 1) {
      f.Fail("\"dt\" is not a frame's length in seconds (above 0, at most 1)");
      return std::nullopt;
    }
    return FrameSeconds{static_cast<float>(dt.get<double>())};
  }
  if (j.contains("focus")) {
    auto focused = f.Flag("focus");
    if (f.problem) return std::nullopt;
    return FocusChange{*focused};
  }
  if (j.contains("screen")) {
    auto size = f.Pair("screen", kPixels);
    if (f.problem) return std::nullopt;
    // Pair lets zero and negative sizes through, so the lower bound is tested here.
    if (size->x < 1 || size->y < 1) {
      f.Fail("\"screen\" is not a width and a height of at least 1");
      return std::nullopt;
    }
    return ScreenChange{*size};
  }
  f.Fail("not an event the game records");
  return std::nullopt;
}

ReplayFile::ReadResult Refuse(ReplayFile::ReadResult::Status status, std::string error) {
  ReplayFile::ReadResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

std::string TooLarge() {
  return "damaged replay: larger than " + std::to_string(ReplayFile::kMaxBytes / (1024 * 1024)) + " MiB";
}

std::string Where(std::size_t line, std::size_t byte) {
  return "damaged replay at line " + std::to_string(line) + ", byte " + std::to_string(byte) + ": ";
}
}  // namespace

namespace ReplayFile {
// Ordered JSON keeps members in the order they are set, and dump without an indent puts them on
// one line, with any line break inside the save or the preferences escaped. That is what lets
// Parse split the text at line breaks.
std::string HeaderLine(const Header& h) {
  Json j;
  j["replay"] = kMagic;
  j["version"] = kFormatVersion;
  j["game"] = h.gameVersion;
  j["seed"] = h.seed;
  j["options"] = h.options;
  j["screen"] = Pair(h.screen);
  // Null stands for no save at all and reads back as an empty optional, which keeps it apart from
  // a save that is an empty text.
  j["save"] = h.save ? Json(*h.save) : Json(nullptr);
  j["preferences"] = h.preferences ? Json(*h.preferences) : Json(nullptr);
  return j.dump() + "\n";
}

std::string HappeningLine(long frame, const Happening& what) {
  Json j;
  j["f"] = frame;
  if (const auto* e = std::get_if<InputEvent>(&what)) {
    // The event's members go beside the frame number rather than into an object of their own, as
    // ReadHappening looks for them at the top level.
    const Json event = EventJson(*e);
    for (auto& [key, value] : event.items()) j[key] = value;
  } else if (const auto* s = std::get_if<FrameSeconds>(&what)) {
    j["dt"] = s->seconds;
  } else if (const auto* c = std::get_if<FocusChange>(&what)) {
    j["focus"] = c->focused;
  } else if (const auto* screen = std::get_if<ScreenChange>(&what)) {
    j["screen"] = Pair(screen->size);
  }
  return j.dump() + "\n";
}

std::string EndLine(long frames) {
  Json j;
  j["end"] = frames;
  return j.dump() + "\n";
}

// Goes through the text line by line under two rules: frames never go back, and nothing follows
// the end line. Game version and format must both match exactly, otherwise the status is Foreign
// instead of Damaged.
ReadResult Parse(std::string_view text, const std::string& gameVersion) {
  using Status = ReadResult::Status;
  if (text.size() > kMaxBytes) {
    return Refuse(Status::Damaged, TooLarge());
  }
  ReadResult result;
  std::size_t start = 0;
  std::size_t number = 0;
  long lastFrame = 0;
  bool ended = false;
  while (start < text.size()) {
    std::size_t stop = text.find('\n', start);
    // The last line may lack its line break. When it has one, start lands on the text's size and
    // the loop ends without seeing an empty line.
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view line = text.substr(start, stop - start);
    ++number;
    const std::size_t lineStart = start;
    start = stop + 1;
    auto fail = [&](const Problem& p) {
      return Refuse(Status::Damaged, Where(number, lineStart + p.byte + 1) + p.what);
    };
    if (ended) return fail({"more after the end line"});
    if (line.empty()) return fail({"an empty line"});
    // Bounds the nesting before the line is built into a document, and finds the byte for the
    // message.
    JsonInput::Fault fault = JsonInput::FindFault(line);
    if (fault.status == JsonInput::Status::NotJson) return fail({"not JSON: " + fault.account, fault.at});
    if (fault.status != JsonInput::Status::Ok) return fail({fault.account, fault.at});
    Json j = Json::parse(line, nullptr, false);
    if (!j.is_object()) return fail({"not a JSON object"});
    Fields f(j);
    if (number == 1) {
      std::optional<std::string> magic = f.Text("replay");
      if (!magic || *magic != kMagic) return fail({"not a spintops replay"});
      auto version = f.Integer("version", 0, std::numeric_limits<int>::max());
      auto game = f.Text("game");
      if (f.problem) return fail(*f.problem);
      // Tested before the other header members, so a replay in another format is reported as
      // foreign even when the rest of its header differs.
      if (*version != kFormatVersion || *game != gameVersion) {
        return Refuse(Status::Foreign, "replay recorded by spintops " + *game + " (replay format " +
                                           std::to_string(*version) + "); this is spintops " + gameVersion +
                                           " (replay format " + std::to_string(kFormatVersion) + ")");
      }
      Header& h = result.replay.header;
      h.gameVersion = *game;
      auto seed = f.Integer("seed", 0, std::numeric_limits<std::uint32_t>::max());
      const Json* options = f.Member("options");
      auto screen = f.Pair("screen", kPixels);
      const Json* save = f.Member("save");
      const Json* preferences = f.Member("preferences");
      // Past this test the pointers and optionals above are all set, so they are followed without
      // another check.
      if (f.problem) return fail(*f.problem);
      if (!options->is_array()) return fail({"\"options\" is not a list of texts"});
      for (const Json& o : *options) {
        if (!o.is_string()) return fail({"\"options\" is not a list of texts"});
        h.options.push_back(o.get<std::string>());
      }
      if (screen->x < 1 || screen->y < 1) return fail({"\"screen\" is not a width and a height of at least 1"});
      if (!save->is_string() && !save->is_null()) return fail({"\"save\" is neither a text nor null"});
      if (!preferences->is_string() && !preferences->is_null())
        return fail({"\"preferences\" is neither a text nor null"});
      h.seed = static_cast<std::uint32_t>(*seed);
      h.screen = *screen;
      if (save->is_string()) h.save = save->get<std::string>();
      if (preferences->is_string()) h.preferences = preferences->get<std::string>();
      continue;
    }
    if (j.contains("end")) {
      // The end may equal the last event's frame but not come before it. Whatever Integer found
      // wrong, the message names that frame instead.
      auto frames = f.Integer("end", lastFrame, kMaxFrame);
      if (f.problem)
        return fail({"\"end\" is not a frame at or after the last event's (" + std::to_string(lastFrame) + ")"});
      if (j.size() != 1) return fail({"the end line holds more than the end"});
      result.replay.frames = static_cast<long>(*frames);
      ended = true;
      continue;
    }
    // Several events may share a frame: 5, 5, 7 passes, and a 6 after that is refused.
    auto frame = f.Integer("f", lastFrame, kMaxFrame);
    if (f.problem) return fail({"\"f\" is not a frame at or after the one before (" + std::to_string(lastFrame) + ")"});
    std::optional<Happening> what = ReadHappening(j, f);
    if (f.problem) return fail(*f.problem);
    lastFrame = static_cast<long>(*frame);
    result.replay.lines.push_back({lastFrame, *what});
  }
  // Only a text of no bytes gets here with no line counted; a lone line break counts as an empty
  // line and fails in the loop.
  if (number == 0) return Refuse(Status::Damaged, Where(1, 1) + "the file is empty");
  return result;
}

// A file over the size limit counts as damaged, as it does in Parse; one that is missing or cannot
// be read counts as unreadable, with the path in the message.
ReadResult Read(const std::string& path, const std::string& gameVersion) {
  TextFile::ReadResult file = TextFile::ReadAtMost(path, kMaxBytes);
  switch (file.status) {
    case TextFile::ReadResult::Status::Ok:
      return Parse(file.text, gameVersion);
    case TextFile::ReadResult::Status::TooLarge:
      return Refuse(ReadResult::Status::Damaged, TooLarge());
    case TextFile::ReadResult::Status::Missing:
      return Refuse(ReadResult::Status::Unreadable, "no replay at " + path);
    case TextFile::ReadResult::Status::Failed:
      break;
  }
  return Refuse(ReadResult::Status::Unreadable, "replay " + path + " not read: " + file.reason);
}
}  // namespace ReplayFile
