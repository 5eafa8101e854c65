/*
 * Walks the recorded lines once, in frame order, with a single cursor: PollInput moves it past the
 * current frame, while SecondsOf looks ahead from it without moving it. So a frame's length must
 * be asked for before PollInput runs for that frame; afterwards the search starts beyond its line
 * and gives the default 1/60 s.
 */
#include "app/ReplayPlayer.h"

#include "platform/device/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/Window.h"

ReplayPlayer::ReplayPlayer(ReplayFile::Replay replay) : replay_(std::move(replay)) {
  Input::SetReplaying(true);
  Input::SetScreenSize(replay_.header.screen);
}

ReplayPlayer::~ReplayPlayer() { Input::SetReplaying(false); }

float ReplayPlayer::SecondsOf(long frame) const {
  // Frame lengths are written before the frame's events: the first lines of the frame.
  for (std::size_t i = next_; i < replay_.lines.size() && replay_.lines[i].frame <= frame; ++i) {
    const auto& line = replay_.lines[i];
    if (const auto* s = std::get_if<ReplayFile::FrameSeconds>(&line.what); s && line.frame == frame) return s->seconds;
  }
  return 1.0f / 60.0f;
}

// A replay without a recorded end is never over. With 100 recorded frames, 99 run is not over and
// 100 is.
bool ReplayPlayer::Over(long framesRun) const { return replay_.frames && framesRun >= *replay_.frames; }

void ReplayPlayer::PollInput() {
  const long frame = Time::frameCount();
  for (; next_ < replay_.lines.size() && replay_.lines[next_].frame <= frame; ++next_) {
    const ReplayFile::Line& line = replay_.lines[next_];
    if (line.frame < frame) continue;  // a frame the loop never ran
    if (const auto* e = std::get_if<InputEvent>(&line.what)) {
      Input::DeliverReplayed(*e);
    } else if (const auto* f = std::get_if<ReplayFile::FocusChange>(&line.what)) {
      Window::OnFocusChanged.Notify(f->focused);
    } else if (const auto* s = std::get_if<ReplayFile::ScreenChange>(&line.what)) {
      Input::SetScreenSize(s->size);
    }
  }
}
