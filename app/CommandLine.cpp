/*
 * Turns the program's argument list into an Options value or a one-line error, and rebuilds the
 * options of a recorded run. ParseCommandLine walks the arguments once, checks each value as it
 * meets it, and tests how the flags go together only after the walk, so those tests do not depend
 * on flag order. ReplayCommandLine passes a stored list through RecordedOptions, parses what is
 * left with the stored seed, then overlays fields of the replaying run. A new flag needs a branch
 * or a kPathFlags entry, a line in UsageText, and a kNotRecorded entry if replays are not to keep
 * it.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "platform/web/WebAddress.h"

namespace {
// Reads the whole text as a number of T's type, so T sets the range. A failure can still change
// `out` ("12x" stores 12 before the trailing x is noticed), which is why callers parse into a
// local and copy it over once it is accepted.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Overflow shows up in `ec`, trailing characters in `end`. from_chars skips no leading space and
  // takes no plus sign, so " 5" and "+5" fail as well.
  return ec == std::errc() && end == text.data() + text.size();
}

// `text` as one of a flag's named values; false when it names none.
template <class T>
bool Choose(const std::string& text, std::initializer_list<std::pair<const char*, T>> choices, T& out) {
  // The match is exact and case-sensitive. Without one `out` is left alone, so an option keeps its
  // default.
  for (const auto& [name, choice] : choices) {
    if (text == name) {
      out = choice;
      return true;
    }
  }
  return false;
}

// Flags whose value is a file or folder, never empty.
const std::pair<const char*, std::string Options::*> kPathFlags[] = {{"--data-dir", &Options::dataDir},
                                                                     {"--frame-times", &Options::frameTimes},
                                                                     {"--record", &Options::record},
                                                                     {"--replay", &Options::replay},
                                                                     {"--screenshot", &Options::screenshot}};

// Maps a flag to the Options member it fills. The null member pointer for other flags tests as
// false in ParseCommandLine's chain, which then falls through to the unknown-flag error.
std::string Options::*PathOption(const std::string& flag) {
  for (const auto& [name, member] : kPathFlags) {
    if (flag == name) return member;
  }
  return nullptr;
}
}  // namespace

// Errors leave by two ways: a missing value is written into `r` by the `value` lambda and `r` is
// returned, while a bad value returns a fresh result holding the options read so far. Callers must
// look at `error` before using the options.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  bool sceneGiven = false;
  bool skillGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The reference stays bound to this element when `value` advances `i`, so messages still name
    // the flag and not its value.
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "missing value for " + flag;
        return false;
      }
      // Consumes the value as well: for {"--frames", "10", "--headless"} `i` goes from 0 to 1
      // here, and the loop's own step then lands on "--headless".
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a bad flag later on the line is still reported as an error.
      o.help = true;
    } else if (flag == "--frames") {
      long n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n < 1) return {o, "bad value for --frames: '" + v + "' (a whole number >= 1)"};
      o.frames = n;
    } else if (flag == "--scene") {
      if (!value(v)) return r;
      o.scene = v;
      // Remembered apart from the name, because an explicit "--scene SplashScreen" equals the
      // default and must still win over the autoplay start scene.
      sceneGiven = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--autoplay-levels") {
      // This flag and --autoplay-survival write the same field, so when both are given the later
      // one counts.
      o.kitAutoplay = Options::KitAutoplay::Levels;
    } else if (flag == "--autoplay-survival") {
      o.kitAutoplay = Options::KitAutoplay::Survival;
    } else if (flag == "--demo-panel") {
      o.demoPanel = true;
    } else if (flag == "--matches") {
      int n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n < 1) return {o, "bad value for --matches: '" + v + "' (a whole number >= 1)"};
      o.matches = n;
    } else if (flag == "--autoplay-double") {
      o.autoplayDouble = true;
    } else if (flag == "--autoplay-skill") {
      if (!value(v)) return r;
      if (!Choose(v,
                  {{"novice", AutoPlayer::Skill::Novice},
                   {"competent", AutoPlayer::Skill::Competent},
                   {"idle", AutoPlayer::Skill::Idle}},
                  o.autoplaySkill)) {
        return {o, "bad value for --autoplay-skill: '" + v + "' (novice, competent or idle)"};
      }
      // Novice is also the default, so the stored skill alone could not tell whether the flag was
      // given.
      skillGiven = true;
    } else if (flag == "--seed") {
      std::uint32_t n = 0;
      if (!value(v)) return r;
      // The unsigned 32-bit type does the range check: "-1" fails because a minus sign is not read
      // for unsigned types, and "4294967296" overflows. 0 is a valid seed, since the optional
      // records that one was given.
      if (!ParseNumber(v, n)) return {o, "bad value for --seed: '" + v + "' (a whole number 0..4294967295)"};
      o.seed = n;
    } else if (flag == "--log-level") {
      if (!value(v)) return r;
      if (!Log::ParseLevel(v, o.logLevel))
        return {o, "bad value for --log-level: '" + v + "' (info, warning or error)"};
    } else if (flag == "--host") {
      if (!value(v)) return r;
      // The prefix "jvm:" is 4 characters long, so the size test turns away an empty class path:
      // "jvm:" is refused, "jvm:a" passes.
      if (v != "desktop" && v != "none" && v != "jvm" && !(v.starts_with("jvm:") && v.size() > 4)) {
        return {o, "bad value for --host: '" + v + "' (desktop, none, jvm or jvm:CLASSPATH)"};
      }
      o.host = v;
    } else if (flag == "--no-frame-cap") {
      o.noFrameCap = true;
    } else if (flag == "--show-fps") {
      o.showFps = true;
    } else if (flag == "--antialiasing") {
      if (!value(v)) return r;
      if (!Choose(v, {{"auto", Antialiasing::Auto}, {"on", Antialiasing::On}, {"off", Antialiasing::Off}},
                  o.antialiasing)) {
        return {o, "bad value for --antialiasing: '" + v + "' (auto, on or off)"};
      }
    } else if (flag == "--shading") {
      if (!value(v)) return r;
      if (!Choose(v, {{"auto", Shading::Auto}, {"full", Shading::Full}, {"light", Shading::Light}}, o.shading)) {
        return {o, "bad value for --shading: '" + v + "' (auto, full or light)"};
      }
    } else if (flag == "--ad-config-server") {
      if (!value(v)) return r;
      // Check answers with the text of the problem, and an empty text means the address is
      // accepted.
      if (std::string problem = WebAddress::Check(v); !problem.empty()) {
        return {o, "bad value for --ad-config-server: " + problem};
      }
      o.adConfigServer = v;
    } else if (std::string Options::*path = PathOption(flag)) {
      if (!value(v)) return r;
      // An empty path has to be refused here, because an empty string in these fields means that
      // the option was not given.
      if (v.empty()) return {o, "bad value for " + flag + ": empty path"};
      o.*path = v;
    } else {
      return {o, "unknown flag: " + flag};
    }
  }
  // From here on the flags are checked against each other, which has to wait until all arguments
  // are read.
  const bool kitAutoplay = o.kitAutoplay != Options::KitAutoplay::None;
  if (o.autoplay && kitAutoplay)
    return {o, "--autoplay plays the arena: it does not go with --autoplay-levels or --autoplay-survival"};
  if (o.matches && !o.autoplay && !kitAutoplay)
    return {o, "--matches needs --autoplay, --autoplay-levels or --autoplay-survival"};
  if (o.autoplayDouble && !o.autoplay) return {o, "--autoplay-double needs --autoplay"};
  if (skillGiven && !o.autoplay) return {o, "--autoplay-skill needs --autoplay"};
  // Only a default scene is replaced; a scene named on the command line stays.
  if ((o.autoplay || kitAutoplay) && !sceneGiven) o.scene = "MainMenu";
  if (!o.replay.empty()) {
    if (!o.record.empty()) return {o, "--replay plays a recorded run: it does not go with --record"};
    if (o.dataDir.empty()) return {o, "--replay needs --data-dir DIR: it lays the recorded save and preferences there"};
    // The options are compared with their defaults, so an explicit "--host desktop" passes, while
    // `o.seed` tests for presence and refuses even seed 0. A lone --autoplay-double or
    // --autoplay-skill has already been turned away above.
    if (o.autoplay || kitAutoplay || o.seed || sceneGiven || o.matches || o.demoPanel || o.host != "desktop" ||
        !o.adConfigServer.empty()) {
      return {o,
              "--replay brings the recorded run's own options and seed: give only --headless, --frames, --data-dir, "
              "--screenshot, --log-level and the window's options"};
    }
  }
  return r;
}

namespace {
// Flags of where and how a run shows, not of what happens in it; true when it takes a value.
const std::vector<std::pair<std::string, bool>> kNotRecorded = {
    {"--headless", false},     {"--frames", true},       {"--data-dir", true},  {"--record", true},
    {"--replay", true},        {"--screenshot", true},   {"--log-level", true}, {"--seed", true},
    {"--no-frame-cap", false}, {"--antialiasing", true}, {"--help", false},     {"-h", false},
    {"--show-fps", false},     {"--frame-times", true}};
}  // namespace

// Expects a list that parses. {"--headless", "--seed", "7", "--matches", "3"} becomes
// {"--matches", "3"}: "3" is not in the table, so it is kept behind its flag.
std::vector<std::string> RecordedOptions(const std::vector<std::string>& args) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto found =
        std::find_if(kNotRecorded.begin(), kNotRecorded.end(), [&](const auto& f) { return f.first == args[i]; });
    if (found == kNotRecorded.end()) {
      kept.push_back(args[i]);
    } else if (found->second) {
      // Drops the flag's value too; left in, it would stand alone and later be read as an unknown
      // flag.
      ++i;
    }
  }
  return kept;
}

// The stored list is filtered again here, so whatever it holds, it cannot set the data folder or
// the files this run writes. Filtering also removes any --seed, which leaves the appended one as
// the only seed.
ParseResult ReplayCommandLine(const std::vector<std::string>& recorded, std::uint32_t seed, const Options& replaying) {
  std::vector<std::string> args = RecordedOptions(recorded);
  args.push_back("--seed");
  args.push_back(std::to_string(seed));
  ParseResult r = ParseCommandLine(args);
  // The error is prefixed because the fault lies in the stored list, not in what the user typed.
  if (!r.error.empty()) return {r.options, "the replay's options do not read: " + r.error};
  Options& o = r.options;
  // The overlay must follow the parse. With `replay` already set, ParseCommandLine would refuse
  // the seed that was just appended.
  o.headless = replaying.headless;
  o.frames = replaying.frames;
  o.dataDir = replaying.dataDir;
  o.screenshot = replaying.screenshot;
  o.logLevel = replaying.logLevel;
  o.noFrameCap = replaying.noFrameCap;
  o.showFps = replaying.showFps;
  o.frameTimes = replaying.frameTimes;
  o.antialiasing = replaying.antialiasing;
  o.replay = replaying.replay;
  return r;
}

// One string made of adjacent literals, so there are no commas between the lines and each carries
// its own newline. The defaults named in it are written by hand and must follow those in Options.
std::string UsageText() {
  return "usage: spintops [options]\n"
         "  --headless          no window, no audio device, fixed 1/60 s frames, no waiting\n"
         "  --frames N          quit after N frames\n"
         "  --data-dir DIR      folder for the save file and preferences\n"
         "  --scene NAME        first scene (default SplashScreen)\n"
         "  --seed N            seed every random source for a reproducible run\n"
         "  --host HOST         the Android host stand-in: desktop (default), none,\n"
         "                      jvm:CLASSPATH (a real JVM loading the host class from\n"
         "                      CLASSPATH) or jvm (the host class on the JVM's own path)\n"
         "  --screenshot FILE   write a PNG of the last frame at exit (needs a window)\n"
         "  --antialiasing A    auto (default: on with a GPU, off on a software renderer),\n"
         "                      on or off\n"
         "  --shading S         auto (default: light on a software renderer, else full),\n"
         "                      full (every material as it asks) or light (curved parts\n"
         "                      lit per vertex, flat faces once per draw)\n"
         "  --no-frame-cap      windowed frames as fast as they render, without vsync\n"
         "  --show-fps          show the frame-rate counter for this run (the settings\n"
         "                      panel's FPS COUNTER switch keeps it for every run)\n"
         "  --frame-times FILE  write every frame's interval in milliseconds at exit,\n"
         "                      one a line (for measuring)\n"
         "  --log-level LEVEL   info, warning or error\n"
         "  --autoplay          the arena plays itself (starts in MainMenu unless --scene)\n"
         "  --matches M         with --autoplay: quit after M matches, one line each on stdout\n"
         "  --autoplay-skill S  with --autoplay: novice (goal-seeking, the default),\n"
         "                      competent (also keeps off the edge and lines up shots) or\n"
         "                      idle (never steers)\n"
         "  --autoplay-double   with --autoplay: ask the host to double each result's coins\n"
         "  --ad-config-server URL  fetch the advert configuration from this server\n"
         "                      (https, or http on this machine: http://127.0.0.1:PORT)\n"
         "  --autoplay-levels   the kit game plays its levels by itself from the main menu:\n"
         "                      next after a win, retry after a loss\n"
         "  --autoplay-survival the kit game plays survival rounds by itself\n"
         "                      (--matches M: quit after M results, one line each on stdout)\n"
         "  --demo-panel        show the kit game's demo panel of level buttons\n"
         "  --record FILE       also write this run's replay to FILE (every run keeps its\n"
         "                      last one in the data folder's replays/ folder)\n"
         "  --replay FILE       play a recorded run back into --data-dir DIR (its save and\n"
         "                      preferences laid there first), headless or windowed\n"
         "  --help              this text\n";
}
