/*
 * Turns each happening into a line and appends it to every open file through Write, which drops
 * everything once Finish has written the end line. Input events and focus changes arrive through
 * callbacks that Start registers and the destructor takes away; BeginFrame and EndFrame add the
 * frame's length and any new screen size.
 */
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/device/Input.h"
#include "platform/device/RunReplay.h"
#include "platform/engine/Time.h"
#include "platform/render/Window.h"

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const ReplayFile::Header& header,
                                                      const std::vector<std::string>& paths,
                                                      std::vector<Refusal>& refused) {
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder());
  for (const std::string& path : paths) {
    // A folder that cannot be made is not reported here; opening the file then fails and the path
    // is refused below.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
      refused.push_back({path, std::strerror(errno)});
      continue;
    }
    // The first file kept is the one the game may copy from.
    if (recorder->files_.empty()) RunReplay::SetPath(path);
    recorder->files_.push_back(file);
  }
  // The header already holds the starting size, so EndFrame writes a screen change only once the
  // size differs from it.
  recorder->screen_ = header.screen;
  recorder->Write(ReplayFile::HeaderLine(header));
  ReplayRecorder* self = recorder.get();
  Input::SetRecorder(
      [self](long frame, const InputEvent& event) { self->Write(ReplayFile::HappeningLine(frame, event)); });
  recorder->focusListener_ = Window::OnFocusChanged.Add([self](bool focused) {
    self->Write(ReplayFile::HappeningLine(Time::frameCount(), ReplayFile::FocusChange{focused}));
  });
  for (std::FILE* f : recorder->files_) std::fflush(f);
  return recorder;
}

ReplayRecorder::~ReplayRecorder() {
  RunReplay::SetPath("");
  // The callbacks hold a bare pointer to this recorder, so they go before the files are closed and
  // the object is gone.
  Input::SetRecorder({});
  Window::OnFocusChanged.Remove(focusListener_);
  for (std::FILE* f : files_) std::fclose(f);
}

void ReplayRecorder::Write(const std::string& line) {
  if (finished_) return;
  for (std::FILE* f : files_) std::fputs(line.c_str(), f);
}

void ReplayRecorder::BeginFrame(long frame, float seconds) {
  // The exact comparison loses nothing: playback falls back on the same 1.0f / 60.0f when a frame
  // has no length line.
  if (seconds != 1.0f / 60.0f) Write(ReplayFile::HappeningLine(frame, ReplayFile::FrameSeconds{seconds}));
}

void ReplayRecorder::EndFrame(long frame) {
  if (Input::ScreenSize() != screen_) {
    screen_ = Input::ScreenSize();
    Write(ReplayFile::HappeningLine(frame, ReplayFile::ScreenChange{screen_}));
  }
  for (std::FILE* f : files_) std::fflush(f);
}

void ReplayRecorder::Finish(long frames) {
  // Must come before finished_ is set, or Write would drop the end line too.
  Write(ReplayFile::EndLine(frames));
  finished_ = true;
  for (std::FILE* f : files_) std::fflush(f);
}
