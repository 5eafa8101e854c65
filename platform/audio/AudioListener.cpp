/*
 * Stores the two reasons for holding the sound and, after either is set, has every source re-apply
 * its pause and volume.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ProcessReset.h"

void AudioListener::SetPause(bool paused) {
  paused_ = paused;
  AudioSource::RefreshAll();
}

void AudioListener::SetSuspended(bool suspended) {
  suspended_ = suspended;
  AudioSource::RefreshAll();
}

namespace {
const ProcessReset resetListener([] {
  AudioListener::SetPause(false);
  AudioListener::SetSuspended(false);
});
}  // namespace
