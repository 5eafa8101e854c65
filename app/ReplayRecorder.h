#pragma once
// Writes the run as it happens to one or more replay files: the header at the start, then
// every input event, every frame not 1/60 s long, and each focus and screen change, flushed
// frame by frame so a run that ends badly still leaves what led up to it; the last frame at
// the end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/ReplayFile.h"

class ReplayRecorder {
 public:
  struct Refusal {
    std::string path;
    std::string reason;
  };
  // Opens every path it can (its folder made); the others come back in `refused`.
  static std::unique_ptr<ReplayRecorder> Start(const ReplayFile::Header& header, const std::vector<std::string>& paths,
                                               std::vector<Refusal>& refused);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Before the frame runs: its length, when that is not the headless 1/60 s.
  void BeginFrame(long frame, float seconds);
  // After the frame: a changed screen, and everything of the frame out to the files.
  void EndFrame(long frame);
  void Finish(long frames);

 private:
  ReplayRecorder() = default;
  void Write(const std::string& line);

  std::vector<std::FILE*> files_;
  Vector2 screen_;
  int focusListener_ = 0;
  bool finished_ = false;
};
