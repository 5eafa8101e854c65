/*
 * Gains are found by a linear search over the groups: by parameter name when the game sets or
 * reads one, by group name when a source works out its volume. A successful set refreshes every
 * source, so playing sounds change at once.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ProcessReset.h"

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  for (Group& g : groups_) {
    if (g.parameter != name) continue;
    // Stored as given and limited only in GroupGain: 1.5 reads back as 1.5 but plays as 1.
    g.value = value;
    AudioSource::RefreshAll();
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  for (const Group& g : groups_) {
    if (g.parameter != name) continue;
    value = g.value;
    return true;
  }
  return false;
}

float AudioMixer::GroupGain(const std::string& group) const {
  for (const Group& g : groups_) {
    // NaN fails both comparisons and counts as silence.
    if (g.name == group) return g.value > 0 ? std::min(g.value, 1.0f) : 0.0f;
  }
  return 1;
}

namespace {
const ProcessReset resetMixer([] { AudioMixer::Main() = AudioMixer(); });
}  // namespace
