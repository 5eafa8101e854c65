#include "app/Game.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "arena/AutoPlayer.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/ComfortSettings.h"
#include "core/GameManager.h"
#include "core/GameText.h"
#include "core/Language.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemLocale.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/java/DesktopHost.h"
#include "platform/java/JvmHost.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/FontLibrary.h"
#include "platform/web/WebWorker.h"
#include "scenes/GamePlayScene.h"
#include "scenes/Scenes.h"
#include "sounds/SoundBank.h"
#include "trials/KitAutoPlayer.h"

namespace {
// How long a headless run, which waits for its web transfers every frame, waits for one.
constexpr std::chrono::milliseconds kHeadlessTransferLimit{1000};

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

// SIGINT and SIGTERM end the run at the next frame and the progress is stored. The handler
// is taken before anything that could wait, does not restart an interrupted call, and is
// good for one signal: a second one ends the process at once (the kernel frees the lock).
void HandleQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

// Whatever the session holds is written when the game quits or leaves the screen.
void StoreProgress() {
  if (GameManager::Instance().GameInitialized) TMK_SaveLoad::SaveProgress();
}

void SelectHost(const std::string& host) {
  if (host == "none") {
    JavaHost::Select(nullptr);
  } else if (host == "jvm" || host.starts_with("jvm:")) {
    JavaHost::Select(std::make_unique<JvmHost>(host.size() > 4 ? host.substr(4) : ""));
  } else {
    JavaHost::Select(std::make_unique<DesktopHost>());
  }
}

// One interval a line, in milliseconds, for the benchmarks to read.
bool WriteFrameTimes(const std::string& path, const std::vector<float>& intervals) {
  std::ofstream out(path, std::ios::trunc);
  for (float seconds : intervals) out << seconds * 1000.0f << '\n';
  out.flush();
  if (out) return true;
  std::fprintf(stderr, "spintops: cannot write the frame times to %s\n", path.c_str());
  return false;
}

// The data folder's replay slot: the last run of each way of playing.
std::string ReplaySlot(const Options& o) {
  const char* mode = o.autoplay                                        ? "autoplay"
                     : o.kitAutoplay == Options::KitAutoplay::Levels   ? "autoplay-levels"
                     : o.kitAutoplay == Options::KitAutoplay::Survival ? "autoplay-survival"
                                                                       : "play";
  return DataFolder::Join(std::string("replays/") + mode + ".replay");
}

// A replay starts from the save and preferences its run found (or from none).
bool LayDown(const std::string& path, const std::optional<std::string>& text) {
  return text ? TextFile::Write(path, *text) : TextFile::Delete(path);
}
}  // namespace

int RunGame(const Options& options, RunHistory history) {
  const auto started = std::chrono::steady_clock::now();
  HandleQuitSignals();
  Log::SetMinimumLevel(options.logLevel);
  if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
  // Two copies on one folder would write over each other's progress. Without a folder
  // there is nothing to share (and the folder's absence was said already).
  const std::string dataFolder = DataFolder::Path();
  DataFolderLock::Attempt folderLock;
  if (!dataFolder.empty()) folderLock = DataFolderLock::Acquire(dataFolder);
  if (folderLock.heldByAnother) {
    std::fprintf(stderr, "spintops: %s\n", folderLock.error.c_str());
    return kExitFolderInUse;
  }
  if (!folderLock.lock && !dataFolder.empty()) Log::Warning("Data folder not locked: " + folderLock.error);
  // Every run has a seed, drawn when none is given, so that its replay plays it again.
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device()();
  Random::SetFixedSeed(seed);
  std::unique_ptr<ReplayPlayer> player;
  if (history.replay) {
    if (!LayDown(TMK_SaveLoad::GetSavePath(), history.replay->header.save) ||
        !LayDown(Preferences::FilePath(), history.replay->header.preferences)) {
      std::fprintf(stderr, "spintops: the replay's save and preferences could not be laid in %s\n",
                   DataFolder::Path().c_str());
      return 1;
    }
    player = std::make_unique<ReplayPlayer>(std::move(*history.replay));
  }
  // Screens of untranslated keys help no one: without both text tables the game does not start.
  if (const std::optional<std::string> problem = GameText::Problem()) {
    std::fprintf(stderr, "spintops: %s; reinstall the game\n", problem->c_str());
    return kExitNoTexts;
  }
  // A player's first start speaks the system's language, and keeps it. Headless runs choose
  // nothing (they read in English unless a choice is stored), so their data folders stay as
  // they were; a replay finds the choice among the preferences it lays down.
  if (!options.headless && !player) LanguageSetting::ChooseOnFirstStart(SystemLocale::PreferredLanguages());
  if (options.showFps) ComfortSettings::ShowFrameCounterThisRun();
  RegisterScenes();
  SetGamePlayDemoPanel(options.demoPanel);
  if (!SceneManager::Exists(options.scene)) {
    std::fprintf(stderr, "spintops: unknown scene: %s\n", options.scene.c_str());
    return 2;
  }
  Engine& engine = Engine::Get();
  // Recorded from before the first scene reads the save: every run into its slot, and to
  // --record's file when asked.
  std::unique_ptr<ReplayRecorder> recorder;
  if (!player) {
    ReplayFile::Header header;
    header.gameVersion = DeviceInfo::ApplicationVersion();
    header.seed = seed;
    header.options = history.recordedOptions;
    header.screen = Input::ScreenSize();  // a window's own size follows as a change
    header.save = TextFile::Read(TMK_SaveLoad::GetSavePath());
    header.preferences = TextFile::Read(Preferences::FilePath());
    const std::string slot = dataFolder.empty() ? std::string() : ReplaySlot(options);
    std::vector<std::string> paths;
    if (!slot.empty()) paths.push_back(slot);
    if (!options.record.empty()) paths.push_back(options.record);
    std::vector<ReplayRecorder::Refusal> refused;
    recorder = ReplayRecorder::Start(header, paths, refused);
    for (const ReplayRecorder::Refusal& r : refused) {
      // The slot is a convenience: a folder that refuses it costs the run nothing.
      if (r.path == slot) {
        Log::Warning("Replay slot not kept: " + r.path + ": " + r.reason);
        continue;
      }
      std::fprintf(stderr, "spintops: cannot record to %s: %s\n", r.path.c_str(), r.reason.c_str());
      return 1;
    }
  }
  SelectHost(options.host);

  // The window comes before the first scene, so the art it makes lands on the GPU.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  if (!options.headless) {
    // A window of blank buttons helps no one; say what to install instead.
    if (!FontLibrary::Get().CanDrawText()) {
      std::fprintf(stderr,
                   "spintops: no usable font: neither a Latin nor a Chinese font loads; install fonts-liberation "
                   "and fonts-wqy-microhei\n");
      return kExitNoFont;
    }
    std::string error;
    WindowSettings settings;
    if (player) {
      settings.width = static_cast<int>(Input::ScreenSize().x);
      settings.height = static_cast<int>(Input::ScreenSize().y);
    }
    settings.vsync = !options.noFrameCap;
    settings.antialiasing = options.antialiasing;
    window = Window::Open(settings, error);
    if (!window) {
      std::fprintf(stderr, "spintops: %s; use --headless\n", error.c_str());
      return 1;
    }
    renderer = std::make_unique<Renderer>(*window, options.shading);
    renderer->CaptureFrames(!options.screenshot.empty());
    engine.AddSystem(window.get());
    engine.AddSystem(renderer.get());
    // A minimised or unfocused window holds the game's sound until it comes back; leaving
    // for the background stores the progress, since the system may end the game there.
    Window::OnFocusChanged.Add([](bool focused) {
      AudioListener::SetSuspended(!focused);
      if (!focused) StoreProgress();
    });
  } else if (!options.screenshot.empty()) {
    Log::Error("Screenshots need a window: " + options.screenshot + " is not written in a headless run");
  }
  // Sound after the window, so a run without a display stops at its one line.
  // Headless runs make no sound, unless the environment picks a driver (disk recordings).
  if (options.headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Sounds are made or loaded off the main thread once the first frame is on screen (a
  // source asked to play one sooner starts when it is ready): on one or two cores their
  // loading would otherwise hold the first frame back. A headless run to the dummy driver
  // is heard by no one and holds none.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const bool unheard = options.headless && driver && std::string_view(driver) == "dummy";
  SoundBank::Prepare(unheard ? SoundBank::Output::Silent : SoundBank::Output::Heard, SoundBank::Start::Held);
  AudioDevice::Open();
  if (!options.adConfigServer.empty()) TMKSettings::Instance()->AdConfigServer = options.adConfigServer;
  if (options.headless) WebWorker::Get().LimitTransfers(kHeadlessTransferLimit);
  SceneManager::LoadSceneNow(options.scene);
  // The host may answer at any time, so the bridge and its host object exist from the start.
  SendMsgAndroidUtil::Instance();
  if (options.autoplay)
    AutoPlayer::Create(options.matches, options.autoplaySkill)->doubleCoins = options.autoplayDouble;
  if (options.kitAutoplay != Options::KitAutoplay::None) {
    KitAutoPlayer::Create(options.kitAutoplay == Options::KitAutoplay::Survival, options.matches);
  }

  if (player) engine.AddSystem(player.get());
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  FramePacer pacer(std::chrono::microseconds(1000000 / 60), last);
  long frame = 0;
  std::vector<float> intervals;
  while (!engine.QuitRequested() && !g_interrupted && (!options.frames || frame < *options.frames)) {
    if (player && player->Over(frame)) break;
    float seconds = 1.0f / 60.0f;
    if (!options.headless) {
      auto now = Clock::now();
      seconds = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    // A replayed frame is as long as it was; frames are counted from 1.
    if (player) seconds = player->SecondsOf(frame + 1);
    if (recorder) recorder->BeginFrame(frame + 1, seconds);
    if (options.headless) {
      // Headless frames take no wall time, so a web reply would land on whatever frame the
      // machine's load decides. Waiting here for the transfers still running hands each reply
      // to the frame after its request: a headless run reads the same on any machine.
      WebWorker::Get().WaitUntilIdle(kHeadlessTransferLimit + std::chrono::seconds(2));
    }
    engine.Frame(seconds);
    if (!options.frameTimes.empty()) intervals.push_back(seconds);
    ++frame;
    if (recorder) recorder->EndFrame(frame);
    if (frame == 1) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
      Log::Info("First frame after " + std::to_string(ms) + " ms");
      SoundBank::Release();
    }
    if (!options.headless && !options.noFrameCap) std::this_thread::sleep_until(pacer.NextWake(Clock::now()));
  }
  int code = engine.ExitCode();
  StoreProgress();
  if (!options.frameTimes.empty() && !WriteFrameTimes(options.frameTimes, intervals)) code = 1;
  if (recorder) recorder->Finish(frame);
  if (player) Log::Info("Replay finished at frame " + std::to_string(frame));
  if (renderer && !options.screenshot.empty()) renderer->WriteScreenshot(options.screenshot);
  // Objects go first, while their GL context still lives. The reset also stops any web
  // request still running, so quitting never waits for a server.
  engine.Reset();
  if (window) {
    engine.RemoveSystem(renderer.get());
    engine.RemoveSystem(window.get());
  }
  if (player) engine.RemoveSystem(player.get());
  recorder.reset();
  player.reset();
  renderer.reset();
  window.reset();
  // A sound still in the making is finished (and cached) before the process ends.
  SoundBank::Finish();
  AudioDevice::Close();
  return code;
}

int RunCommandLine(const std::vector<std::string>& args) {
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "spintops: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.replay.empty()) return RunGame(parsed.options, {RecordedOptions(args), std::nullopt});
  ReplayFile::ReadResult read = ReplayFile::Read(parsed.options.replay, DeviceInfo::ApplicationVersion());
  if (read.status != ReplayFile::ReadResult::Status::Ok) {
    std::fprintf(stderr, "spintops: %s\n", read.error.c_str());
    return read.status == ReplayFile::ReadResult::Status::Foreign ? kExitReplayForeign : kExitReplayDamaged;
  }
  ParseResult replayed = ReplayCommandLine(read.replay.header.options, read.replay.header.seed, parsed.options);
  if (!replayed.error.empty()) {
    std::fprintf(stderr, "spintops: damaged replay: %s\n", replayed.error.c_str());
    return kExitReplayDamaged;
  }
  return RunGame(replayed.options, {{}, std::move(read.replay)});
}
