#pragma once
// The game's mixer: output groups "Music" and "SFX", whose gains are exposed as the
// float parameters "MusicVolume" and "SFXVolume" (linear, 1 = full). Every channel of a
// group plays at its source's volume times the group's gain.
#include <string>
#include <vector>

class AudioMixer {
 public:
  static AudioMixer& Main();

  // False (and nothing changes) for a name that is not exposed.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  // The gain applied to a group's channels, limited to 0..1; 1 outside any group.
  float GroupGain(const std::string& group) const;

 private:
  struct Group {
    std::string name;
    std::string parameter;
    float value = 1;
  };
  std::vector<Group> groups_{{"Music", "MusicVolume"}, {"SFX", "SFXVolume"}};
};
