#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSource.h"

void AudioListener::SetPause(bool paused) {
  paused_ = paused;
  AudioSource::RefreshAll();
}

void AudioListener::SetSuspended(bool suspended) {
  suspended_ = suspended;
  AudioSource::RefreshAll();
}
