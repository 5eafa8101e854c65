/*
 * Turns play requests into SDL_mixer calls through two voices per source, each on a mixer channel
 * or, for a streamed clip, on the mixer's single music stream. Play and PlayOneShot go through
 * Start, which silences the voice and then waits, streams or plays a chunk; Refresh re-applies
 * volume and pause to a voice afterwards. A voice's channel counts only while its generation
 * matches that of the open device. All live sources sit in one list, which the static calls walk,
 * and they share the record of which stream is playing.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"

namespace {
std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// The stream the mixer plays now (it has one), so a voice knows whether it is its own.
Mix_Music* g_playingStream = nullptr;
}  // namespace

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() {
  std::erase(Sources(), this);
  for (Voice* v : {&main_, &oneShot_}) {
    // After the device has been reopened, the old channel number may belong to another source, so
    // only a current one is released.
    if (HasChannel(*v)) AudioDevice::ReleaseChannel(v->channel);
    FreeStream(*v);
  }
}

// Once another voice starts a stream, this one may still hold its own but must not pause, resume
// or set the volume of the mixer's music.
bool AudioSource::OwnsStream(const Voice& voice) const {
  return voice.music && voice.music == g_playingStream && voice.generation == AudioDevice::Generation() &&
         AudioDevice::IsOpen();
}

void AudioSource::FreeStream(Voice& voice) {
  if (!voice.music) return;
  // Freeing the stream that plays halts it first.
  if (voice.music == g_playingStream) g_playingStream = nullptr;
  Mix_FreeMusic(voice.music);
  voice.music = nullptr;
}

void AudioSource::StartStream(Voice& voice) {
  if (!AudioDevice::Open()) return;
  voice.music = voice.clip->OpenStream();
  if (!voice.music) return;
  voice.generation = AudioDevice::Generation();
  Mix_VolumeMusic(Held() ? 0 : ChannelVolume(voice));
  if (Mix_PlayMusic(voice.music, voice.looped ? -1 : 0) < 0) return FreeStream(voice);
  // Recorded only after a successful start, and before Refresh, which ignores a stream the voice
  // does not own.
  g_playingStream = voice.music;
  Refresh(voice);
}

void AudioSource::RefreshAll() {
  for (AudioSource* s : Sources()) s->Refresh();
}

void AudioSource::StartReadyClips() {
  for (AudioSource* s : std::vector(Sources())) {
    for (Voice* v : {&s->main_, &s->oneShot_}) {
      // Start gets the voice's own clip back and, as it is ready now, clears `waiting`.
      if (v->waiting && v->clip && v->clip->ready()) s->Start(*v, v->clip, v->scale, v->looped);
    }
  }
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
  Refresh();
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
  group_ = std::move(group);
  Refresh();
}

void AudioSource::Play() {
  paused_ = false;
  Start(main_, clip, 1, loop);
  // Start refreshes the main voice only; a one-shot held by an earlier Pause has to be resumed
  // here.
  Refresh(oneShot_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& once, float volumeScale) {
  if (!once) return;
  // `paused_` stays as it is, so a one-shot requested during a pause starts held.
  Start(oneShot_, once, std::max(volumeScale, 0.0f), false);
}

void AudioSource::Stop() {
  paused_ = false;
  for (Voice* v : {&main_, &oneShot_}) {
    v->waiting = false;
    if (HasChannel(*v)) Mix_HaltChannel(v->channel);
    FreeStream(*v);
  }
}

void AudioSource::Pause() {
  paused_ = true;
  Refresh();
}

void AudioSource::UnPause() {
  paused_ = false;
  Refresh();
}

bool AudioSource::isPlaying() const {
  return !paused_ && (main_.waiting || oneShot_.waiting || Sounding(main_) || Sounding(oneShot_));
}

bool AudioSource::HasChannel(const Voice& voice) const {
  return voice.channel >= 0 && voice.generation == AudioDevice::Generation() && AudioDevice::IsOpen();
}

bool AudioSource::Sounding(const Voice& voice) const {
  if (voice.music) return OwnsStream(voice) && Mix_PlayingMusic();
  // Mix_Playing also counts a paused channel, so a sound held by the listener still reads as
  // playing.
  return HasChannel(voice) && Mix_Playing(voice.channel);
}

bool AudioSource::Held() const { return paused_ || AudioListener::Holding(); }

int AudioSource::ChannelVolume(const Voice& voice) const {
  // The scale may exceed 1, so the product is what gets limited: volume 0.25 x scale 2 x gain 1 =
  // 0.5, or 64 of the mixer's 128.
  const float gain = volume_ * voice.scale * AudioMixer::Main().GroupGain(group_);
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSource::Start(Voice& voice, const std::shared_ptr<AudioClip>& what, float scale, bool looped) {
  // The old sound ends even when the new clip is null or not ready; the channel itself is kept for
  // reuse.
  if (HasChannel(voice)) Mix_HaltChannel(voice.channel);
  FreeStream(voice);
  voice.clip = what;
  voice.scale = scale;
  voice.looped = looped;
  voice.waiting = what && !what->ready();
  if (!what || voice.waiting) return;
  if (what->stream()) return StartStream(voice);
  if (!HasChannel(voice)) {
    voice.channel = AudioDevice::AcquireChannel();
    // Read after AcquireChannel, which may open the device and so raise the generation.
    voice.generation = AudioDevice::Generation();
    if (voice.channel < 0) return;
  }
  Mix_Chunk* chunk = what->Chunk();
  if (!chunk) return;
  // A held source starts paused; silent until then, so no sliver slips out between the
  // start and the pause.
  Mix_Volume(voice.channel, Held() ? 0 : ChannelVolume(voice));
  if (Mix_PlayChannel(voice.channel, chunk, looped ? -1 : 0) < 0) return;
  Refresh(voice);
}

void AudioSource::Refresh(Voice& voice) const {
  if (voice.music) {
    if (!OwnsStream(voice)) return;
    const bool held = Held();
    if (held && !Mix_PausedMusic()) Mix_PauseMusic();
    Mix_VolumeMusic(ChannelVolume(voice));
    if (!held && Mix_PausedMusic()) Mix_ResumeMusic();
    return;
  }
  if (!HasChannel(voice)) return;
  // Pausing comes before the volume is set and resuming after it, so a voice started at volume 0
  // is not heard before it is held.
  const bool held = Held();
  if (held && Mix_Playing(voice.channel) && !Mix_Paused(voice.channel)) Mix_Pause(voice.channel);
  Mix_Volume(voice.channel, ChannelVolume(voice));
  if (!held && Mix_Paused(voice.channel)) Mix_Resume(voice.channel);
}

void AudioSource::Refresh() {
  Refresh(main_);
  Refresh(oneShot_);
}
