/*
 * Keeps a sound as a shared future and hands SDL_mixer something to play from it. Chunk() wraps
 * the held samples, converted if the device wants another format, and keeps the result until the
 * device is reopened. OpenStream() builds a fresh stream on each call: it puts a generated WAV
 * header before the raw samples in the file and serves both through SDL_RWops callbacks. Both
 * check ready() first, so neither blocks on a sound still being made.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

// A last value without a partner is dropped, so 5 values give 4 samples. Adding half a step away
// from zero makes the truncating cast round to nearest: 0.5 becomes 16383.5 + 0.5 = 16384, and -1
// becomes -32767.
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

// Fulfils the promise on the spot, so finished samples are read through the same future as those
// made on another thread. The shared state outlives the local promise.
AudioClip::AudioClip(std::string name, Samples pcm) : name_(std::move(name)) {
  std::promise<Sound> made;
  made.set_value({std::move(pcm), std::nullopt});
  sound_ = made.get_future().share();
}

AudioClip::AudioClip(std::string name, std::shared_future<Sound> making)
    : name_(std::move(name)), sound_(std::move(making)) {}

// A zero timeout only polls the future.
bool AudioClip::ready() const { return sound_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

// The reference points into the future's shared state, so it is good for as long as the clip holds
// that future.
const AudioClip::Samples& AudioClip::pcm() const { return sound_.get().pcm; }

const std::optional<AudioClip::Stream>& AudioClip::stream() const { return sound_.get().stream; }

int AudioClip::frames() const {
  const Sound& sound = sound_.get();
  // Two values make a frame: 88200 held samples are 44100 frames, one second.
  return static_cast<int>(sound.stream ? sound.stream->frames : sound.pcm.size() / 2);
}

// Runs before the members are destroyed, so the chunk is freed while the samples it points to
// still exist.
AudioClip::~AudioClip() { ReleaseChunk(); }

float AudioClip::length() const { return static_cast<float>(frames()) / AudioDevice::kSampleRate; }

void AudioClip::ReleaseChunk() {
  // Freeing the chunk halts any channel still playing it before the data goes.
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  // Cleared only after the chunk, which may point into it.
  devicePcm_.clear();
}

namespace {
// A WAV file's worth of bytes for the mixer's stream reader: a RIFF header made here, then
// the samples read from their place in the file.
struct WavView {
  SDL_RWops* file = nullptr;
  Sint64 offset = 0;  // of the samples in the file
  // Counted from the start of the header, so the first sample byte is at 44.
  Sint64 position = 0;
  Sint64 size = 0;  // header and samples
  std::array<Uint8, 44> header{};
};

WavView& ViewOf(SDL_RWops* rw) { return *static_cast<WavView*>(rw->hidden.unknown.data1); }

// Numbers go in low byte first whatever the host's order, as WAV requires.
std::array<Uint8, 44> WavHeader(Uint32 dataBytes) {
  std::array<Uint8, 44> h{};
  auto put32 = [&h](std::size_t at, Uint32 v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<Uint8>(v >> (8 * i));
  };
  auto put16 = [&h](std::size_t at, Uint16 v) {
    h[at] = static_cast<Uint8>(v), h[at + 1] = static_cast<Uint8>(v >> 8);
  };
  std::memcpy(h.data(), "RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
  put32(4, 36 + dataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // integer PCM
  put16(22, 2);
  put32(24, AudioDevice::kSampleRate);
  // Bytes per second: a frame of two 16-bit samples takes 4 bytes.
  put32(28, AudioDevice::kSampleRate * 4);
  put16(32, 4);
  put16(34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  put32(40, dataBytes);
  return h;
}

Sint64 SDLCALL ViewSize(SDL_RWops* rw) { return ViewOf(rw).size; }

// Moves only the view's position; the file itself is sought in ViewRead. A target past the end
// stops at the end, and one before the start is an error that moves nothing.
Sint64 SDLCALL ViewSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  WavView& v = ViewOf(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? v.position : v.size;
  const Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start of a sound");
  v.position = std::min(to, v.size);
  return v.position;
}

size_t SDLCALL ViewRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  WavView& v = ViewOf(rw);
  if (size == 0) return 0;
  auto* bytes = static_cast<Uint8*>(out);
  // Limited to the view's end, so bytes that follow the samples in the file are not read as sound.
  Sint64 wanted = std::min<Sint64>(static_cast<Sint64>(size * count), v.size - v.position);
  Sint64 done = 0;
  for (; done < wanted && v.position < static_cast<Sint64>(v.header.size()); ++done)
    bytes[done] = v.header[v.position++];
  if (done < wanted) {
    // A read may straddle the header: 8 bytes from position 40 take 4 from the header, then 4 from
    // v.offset + 44 - 44, the first samples.
    const Sint64 from = v.offset + v.position - static_cast<Sint64>(v.header.size());
    if (SDL_RWseek(v.file, from, RW_SEEK_SET) < 0) return static_cast<size_t>(done) / size;
    const size_t got = SDL_RWread(v.file, bytes + done, 1, static_cast<size_t>(wanted - done));
    done += static_cast<Sint64>(got);
    v.position += static_cast<Sint64>(got);
  }
  return static_cast<size_t>(done) / size;
}

size_t SDLCALL ViewWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

// The view owns the file, so closing ends all three: the file, the view and the SDL_RWops.
int SDLCALL ViewClose(SDL_RWops* rw) {
  WavView* v = &ViewOf(rw);
  const int closed = SDL_RWclose(v->file);
  delete v;
  SDL_FreeRW(rw);
  return closed;
}
}  // namespace

Mix_Music* AudioClip::OpenStream() const {
  if (!AudioDevice::IsOpen() || !ready() || !stream()) return nullptr;
  const Stream& s = *stream();
  SDL_RWops* file = SDL_RWFromFile(s.path.c_str(), "rb");
  SDL_RWops* rw = file ? SDL_AllocRW() : nullptr;
  if (!rw) {
    if (file) SDL_RWclose(file);
    Log::Warning("Sound " + name_ + " cannot be read from " + s.path + ": " + SDL_GetError());
    return nullptr;
  }
  const auto dataBytes = static_cast<Uint32>(s.frames * 4);
  auto* view =
      new WavView{file, static_cast<Sint64>(s.offset), 0, 44 + static_cast<Sint64>(dataBytes), WavHeader(dataBytes)};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = view;
  rw->size = ViewSize;
  rw->seek = ViewSeek;
  rw->read = ViewRead;
  rw->write = ViewWrite;
  rw->close = ViewClose;
  // The mixer closes the view with the stream.
  Mix_Music* music = Mix_LoadMUSType_RW(rw, MUS_WAV, 1);
  if (!music) Log::Warning("Sound " + name_ + " cannot be streamed: " + Mix_GetError());
  return music;
}

Mix_Chunk* AudioClip::Chunk() {
  if (!AudioDevice::IsOpen() || !ready() || pcm().empty()) return nullptr;
  // A reopened device may use another format, so a chunk from an earlier generation is rebuilt.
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
  // SDL converts in place and may need room to grow: 1000 bytes with a len_mult of 2 take a buffer
  // of 2000.
  devicePcm_.assign(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(devicePcm_.data(), pcm.data(), bytes);
  cvt.buf = devicePcm_.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning("Sound " + name_ + " cannot be converted for the audio device: " + SDL_GetError());
    devicePcm_.clear();
    return nullptr;
  }
  // Trimmed to the converted length before the chunk takes its pointer; the buffer must not change
  // while the chunk lives.
  devicePcm_.resize(static_cast<std::size_t>(cvt.len_cvt));
  chunk_ = Mix_QuickLoad_RAW(devicePcm_.data(), static_cast<Uint32>(devicePcm_.size()));
  chunkGeneration_ = AudioDevice::Generation();
  return chunk_;
}
