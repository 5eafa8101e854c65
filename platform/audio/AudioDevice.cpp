#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace {
// 1024 frames: about 23 ms of latency, short enough for button clicks.
constexpr int kChunkFrames = 1024;
std::vector<bool> g_channelInUse;

// True on a Linux desktop with neither a sound server nor an ALSA playback device: SDL
// would try each driver and, closing the failed ALSA one, wait out its device watcher
// (about 100 ms) before the fallback. Such a machine goes to the silent driver at once.
bool NothingToPlayOn() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  const char* server = SDL_getenv("PULSE_SERVER");
  if ((chosen && *chosen) || (server && *server)) return false;
  std::error_code ec;
  std::vector<std::filesystem::path> sockets = {"/run/pulse/native", "/var/run/pulse/native"};
  if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    sockets.push_back(std::filesystem::path(runtime) / "pulse" / "native");
    sockets.push_back(std::filesystem::path(runtime) / "pipewire-0");
  }
  for (const auto& socket : sockets) {
    if (std::filesystem::exists(socket, ec)) return false;
  }
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with("p")) return false;
  }
  return true;
#else
  return false;
#endif
}

bool StartMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The mixer marks a paused channel with the tick count, so a pause made while SDL's clock
  // still reads 0 (its first millisecond, when audio is the first part started) would not
  // hold. Let the clock start first.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  if (Mix_OpenAudio(AudioDevice::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
}  // namespace

bool AudioDevice::Open() {
  if (open_) return true;
  if (failed_) return false;
  if (NothingToPlayOn()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (!StartMixer()) {
    // No sound device: SDL settles on ALSA, which fails to open. Fall back to the dummy
    // driver (overriding an environment choice that just failed) so the game runs on.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!StartMixer()) {
      failed_ = true;
      Log::Warning(std::string("Audio could not be started (") + SDL_GetError() + "); the game runs silently.");
      return false;
    }
  }
  open_ = true;
  ++generation_;
  g_channelInUse.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), false);
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::string(driver) == "dummy") Log::Info("No sound device available; the game runs silently.");
  return true;
}

void AudioDevice::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The next Open chooses afresh, without the fallback of this one.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  open_ = false;
  failed_ = false;
  g_channelInUse.clear();
}

int AudioDevice::AcquireChannel() {
  if (!Open()) return -1;
  for (std::size_t i = 0; i < g_channelInUse.size(); ++i) {
    if (!g_channelInUse[i]) {
      g_channelInUse[i] = true;
      return static_cast<int>(i);
    }
  }
  const int channel = static_cast<int>(g_channelInUse.size());
  // Grow in steps, so a scene full of tops does not reallocate once per source.
  const int grown = Mix_AllocateChannels(channel + 8);
  if (grown <= channel) return -1;
  g_channelInUse.resize(static_cast<std::size_t>(grown), false);
  g_channelInUse[static_cast<std::size_t>(channel)] = true;
  return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
  if (channel < 0 || static_cast<std::size_t>(channel) >= g_channelInUse.size()) return;
  Mix_HaltChannel(channel);
  g_channelInUse[static_cast<std::size_t>(channel)] = false;
}
