#include "sounds/SoundBank.h"

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/device/CacheFile.h"
#include "platform/device/CacheFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "sounds/SoundRecipes.h"

namespace {
struct Job {
  std::string name;
  std::string path;
  std::uint32_t key = 0;  // the recipe's digest: a copy cached from another recipe is made again
  bool streamed = false;  // read from its cache file while it plays, never held
  std::promise<AudioClip::Sound> sound;
};

// The music loops are long: held, they would be most of the game's memory.
bool Streamed(const std::string& name) { return name == "MenusMusic" || name == "GamePlayMusic"; }

// The sound streamed from its cache file, when the file is good.
std::optional<AudioClip::Sound> StreamFrom(const std::string& path, std::uint32_t key) {
  const auto extent = CacheFile::Check(path, key);
  if (!extent || extent->bytes % 4 != 0) return std::nullopt;
  return AudioClip::Sound{{}, AudioClip::Stream{path, extent->offset, extent->bytes / 4}};
}

std::optional<AudioClip::Samples> LoadSamples(const std::string& path, std::uint32_t key) {
  AudioClip::Samples pcm;
  const bool loaded = CacheFile::LoadInto(path, key, [&pcm](std::size_t bytes) -> void* {
    if (bytes % sizeof(std::int16_t) != 0) return nullptr;
    pcm.resize(bytes / sizeof(std::int16_t));
    return pcm.data();
  });
  if (!loaded) return std::nullopt;
  return pcm;
}

// Runs on a worker: the cached samples, or the recipe's, stored for the next start. What
// the main thread must hear of (a log line, sources to start) goes through its queue.
void Make(std::vector<std::unique_ptr<Job>> jobs) {
  for (auto& job : jobs) {
    std::optional<AudioClip::Sound> sound;
    if (job->streamed) {
      sound = StreamFrom(job->path, job->key);
    } else if (auto pcm = LoadSamples(job->path, job->key)) {
      sound = AudioClip::Sound{std::move(*pcm), std::nullopt};
    }
    if (!sound) {
      std::error_code ec;
      const bool existed = std::filesystem::exists(job->path, ec);
      AudioClip::Samples pcm = AudioClip::ToPcm(SoundRecipes::All().find(job->name)->second.make());
      const bool stored = CacheFile::Store(job->path, job->key, pcm.data(), pcm.size() * sizeof(std::int16_t));
      if (existed || !stored) {
        std::string line = existed ? "The cached sound " + job->path + " did not load; it was made again"
                                   : "The sound " + job->name + " could not be kept in " + job->path;
        MainThreadQueue::Get().Post([line] { Log::Info(line); });
      }
      // Once kept, a long sound is streamed from there like on any later start.
      if (job->streamed && stored) sound = StreamFrom(job->path, job->key);
      if (!sound) sound = AudioClip::Sound{std::move(pcm), std::nullopt};
    }
    job->sound.set_value(std::move(*sound));
    MainThreadQueue::Get().Post(&AudioSource::StartReadyClips);
  }
}

struct Bank {
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::vector<std::vector<std::unique_ptr<Job>>> held;  // one list per worker, until Release
  std::vector<std::future<void>> workers;
};

Bank& TheBank() {
  // Made after the queue and the recipes, so it is gone before them at exit, and its
  // workers (waited for by their futures) never outlive what they use.
  MainThreadQueue::Get();
  SoundRecipes::All();
  static Bank bank;
  return bank;
}

const ProcessReset resetBank([] { SoundBank::Reset(); });
}  // namespace

void SoundBank::Prepare(Output output, Start start) {
  Bank& bank = TheBank();
  if (!bank.clips.empty()) return;
  if (output == Output::Silent) {
    for (const auto& [name, recipe] : SoundRecipes::All()) {
      bank.clips.emplace(name, std::make_shared<AudioClip>(name, AudioClip::Samples{}));
    }
    return;
  }
  std::string folder = CacheFolder::Path() + "/sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The splash sting is wanted at once, the music only when a menu opens.
  std::vector<std::vector<std::string>> queues = {{"GameSplash"}, {"MenusMusic"}, {"GamePlayMusic"}};
  for (const auto& [name, recipe] : SoundRecipes::All()) {
    if (name != "GameSplash" && name != "MenusMusic" && name != "GamePlayMusic") queues[0].push_back(name);
  }
  for (const auto& queue : queues) {
    std::vector<std::unique_ptr<Job>> jobs;
    for (const std::string& name : queue) {
      const std::uint32_t key = SoundRecipes::All().find(name)->second.digest;
      std::string file = folder;
      file.append("/").append(name).append(".clip");
      auto job = std::make_unique<Job>(Job{name, std::move(file), key, Streamed(name), {}});
      bank.clips.emplace(name, std::make_shared<AudioClip>(name, job->sound.get_future().share()));
      jobs.push_back(std::move(job));
    }
    bank.held.push_back(std::move(jobs));
  }
  if (start == Start::Now) Release();
}

void SoundBank::Release() {
  Bank& bank = TheBank();
  for (auto& jobs : bank.held) bank.workers.push_back(std::async(std::launch::async, Make, std::move(jobs)));
  bank.held.clear();
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) {
  Prepare();
  const auto& clips = TheBank().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  Log::Warning("No sound named " + std::string(name) + "; nothing is played for it.");
  return nullptr;
}

const std::vector<std::string>& SoundBank::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : SoundRecipes::All()) out.push_back(name);
    return out;
  }();
  return names;
}

void SoundBank::Finish() {
  Release();
  Bank& bank = TheBank();
  for (auto& worker : bank.workers) worker.wait();
  bank.workers.clear();
  AudioSource::StartReadyClips();
}

void SoundBank::Reset() {
  Finish();
  TheBank().clips.clear();
}
