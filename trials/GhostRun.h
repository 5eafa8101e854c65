#pragma once
// The best (fastest) win of a Top trials level: how long it took, when each of its objectives
// was done, and the path its top drove (place and heading over time), kept in the data folder
// as ghosts/level-N.json beside the replay of the run it came from (ghosts/level-N.replay).
// A file of another version of the game, or one that does not read, is dropped quietly.
#include <optional>
#include <string>
#include <vector>

struct GhostRun {
  static constexpr int kFormat = 1;
  static constexpr float kSampleSeconds = 0.1f;  // the path's spacing in time

  struct Pose {
    float time;     // seconds of play from the level's start
    float x, z;     // on the table
    float heading;  // degrees about the vertical
  };

  std::string gameVersion;
  float seconds = 0;
  std::vector<float> objectiveTimes;
  std::vector<Pose> path;

  // The pose at `time`, between the samples around it; the last one after the end.
  Pose At(float time) const;

  std::string ToJson() const;
  static std::optional<GhostRun> Parse(const std::string& text, const std::string& gameVersion);

  static std::string PathFor(int level);
  static std::string ReplayPathFor(int level);
  // The stored best of `level` for this version of the game.
  static std::optional<GhostRun> Load(int level);
  bool Store(int level) const;
};
