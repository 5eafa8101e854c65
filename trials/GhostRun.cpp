/*
 * Turns a recorded drive into one line of JSON and back, and answers where the top was at any
 * moment of it. Store writes what ToJson makes, and Load hands the file's text to Parse, which
 * accepts a run whole or not at all. At searches the path by time, so the samples must be in time
 * order; Parse checks this for runs that come from a file.
 */
#include "trials/GhostRun.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/device/DataFolder.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"

namespace {
// The type is tested first because get<double> throws on a value that is not a number.
bool Finite(const nlohmann::json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
}  // namespace

GhostRun::Pose GhostRun::At(float time) const {
  if (path.empty()) return {time, 0, 0, 0};
  if (time <= path.front().time) return path.front();
  // Finds the first sample not earlier than time. The checks above ruled out an empty path and a
  // time at or before the first sample, so a sample before it exists too.
  auto after = std::lower_bound(path.begin(), path.end(), time, [](const Pose& p, float t) { return p.time < t; });
  if (after == path.end()) return path.back();
  const Pose& b = *after;
  const Pose& a = *(after - 1);
  const float f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
  // The heading the short way round.
  float turn = std::fmod(b.heading - a.heading + 540.0f, 360.0f) - 180.0f;
  // From 170 to -170 degrees, turn is fmod(200, 360) - 180 = 20, so halfway the heading is 180.
  // Blending the raw values would swing through 0 instead.
  return {time, a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f, a.heading + turn * f};
}

std::string GhostRun::ToJson() const {
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["game"] = gameVersion;
  j["seconds"] = seconds;
  j["objectives"] = objectiveTimes;
  nlohmann::ordered_json poses = nlohmann::ordered_json::array();
  for (const Pose& p : path) poses.push_back({p.time, p.x, p.z, p.heading});
  j["path"] = std::move(poses);
  return j.dump() + "\n";
}

std::optional<GhostRun> GhostRun::Parse(const std::string& text, const std::string& version) {
  JsonInput::Parsed<nlohmann::json> parsed = JsonInput::Parse(text);
  if (!parsed || !parsed.value.is_object()) return std::nullopt;
  const nlohmann::json& j = parsed.value;
  if (j.value("format", 0) != kFormat || !j.contains("game") || !j["game"].is_string() || j["game"] != version) {
    return std::nullopt;
  }
  if (!j.contains("seconds") || !Finite(j["seconds"]) || j["seconds"].get<double>() <= 0) return std::nullopt;
  if (!j.contains("objectives") || !j["objectives"].is_array() || !j.contains("path") || !j["path"].is_array()) {
    return std::nullopt;
  }
  GhostRun run;
  run.gameVersion = version;
  run.seconds = j["seconds"].get<float>();
  for (const auto& t : j["objectives"]) {
    if (!Finite(t)) return std::nullopt;
    run.objectiveTimes.push_back(t.get<float>());
  }
  // Starts below zero so that a first sample at 0 passes. Later samples may share a time but not
  // go back, or the search in At would fail.
  float last = -1;
  for (const auto& p : j["path"]) {
    if (!p.is_array() || p.size() != 4 || !std::all_of(p.begin(), p.end(), Finite) || p[0].get<float>() < last) {
      return std::nullopt;
    }
    last = p[0].get<float>();
    run.path.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()});
  }
  return run;
}

std::string GhostRun::PathFor(int level) { return DataFolder::Join("ghosts/level-" + std::to_string(level) + ".json"); }

std::string GhostRun::ReplayPathFor(int level) {
  return DataFolder::Join("ghosts/level-" + std::to_string(level) + ".replay");
}

std::optional<GhostRun> GhostRun::Load(int level) {
  JsonInput::Parsed<std::string> text = JsonInput::ReadText(PathFor(level));
  if (!text) return std::nullopt;
  return Parse(text.value, DeviceInfo::ApplicationVersion());
}

bool GhostRun::Store(int level) const {
  const std::string file = PathFor(level);
  if (file.empty()) return false;
  // The error is dropped because the result of the write below is what the caller gets.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
  return TextFile::Write(file, ToJson());
}
