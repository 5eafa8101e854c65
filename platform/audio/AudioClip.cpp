#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

AudioClip::Samples AudioClip::ToPcm(const std::vector<float>& stereo) {
  const std::size_t samples = stereo.size() & ~std::size_t{1};
  Samples pcm;
  pcm.reserve(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const float s = std::clamp(stereo[i], -1.0f, 1.0f);
    pcm.push_back(static_cast<std::int16_t>(s * 32767.0f + (s < 0 ? -0.5f : 0.5f)));
  }
  return pcm;
}

AudioClip::AudioClip(std::string name, Samples pcm) : name_(std::move(name)) {
  std::promise<Samples> made;
  made.set_value(std::move(pcm));
  pcm_ = made.get_future().share();
}

AudioClip::AudioClip(std::string name, std::shared_future<Samples> making)
    : name_(std::move(name)), pcm_(std::move(making)) {}

bool AudioClip::ready() const { return pcm_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

const AudioClip::Samples& AudioClip::pcm() const { return pcm_.get(); }

AudioClip::~AudioClip() { ReleaseChunk(); }

float AudioClip::length() const { return static_cast<float>(frames()) / AudioDevice::kSampleRate; }

void AudioClip::ReleaseChunk() {
  // Freeing the chunk halts any channel still playing it before the data goes.
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  devicePcm_.clear();
}

Mix_Chunk* AudioClip::Chunk() {
  if (!AudioDevice::IsOpen() || !ready() || pcm().empty()) return nullptr;
  if (chunk_ && chunkGeneration_ == AudioDevice::Generation()) return chunk_;
  ReleaseChunk();
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, AudioDevice::kSampleRate, format, static_cast<Uint8>(channels),
                        frequency) < 0) {
    Log::Warning("Sound " + name_ + " cannot be converted for the audio device: " + SDL_GetError());
    return nullptr;
  }
  const Samples& pcm = this->pcm();
  const std::size_t bytes = pcm.size() * sizeof(std::int16_t);
  if (!cvt.needed) {
    // The mixer only reads the samples, which stay put for as long as the clip lives: no
    // second copy of every sound.
    auto* own = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data()));
    chunk_ = Mix_QuickLoad_RAW(own, static_cast<Uint32>(bytes));
    chunkGeneration_ = AudioDevice::Generation();
    return chunk_;
  }
  devicePcm_.assign(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(devicePcm_.data(), pcm.data(), bytes);
  cvt.buf = devicePcm_.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning("Sound " + name_ + " cannot be converted for the audio device: " + SDL_GetError());
    devicePcm_.clear();
    return nullptr;
  }
  devicePcm_.resize(static_cast<std::size_t>(cvt.len_cvt));
  chunk_ = Mix_QuickLoad_RAW(devicePcm_.data(), static_cast<Uint32>(devicePcm_.size()));
  chunkGeneration_ = AudioDevice::Generation();
  return chunk_;
}
