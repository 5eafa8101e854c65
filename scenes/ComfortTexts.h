#pragma once
// The frame-rate readout's text: a number and a unit, the same in every language.
#include <string>

namespace ComfortTexts {
// "60 FPS"; a count not taken yet reads "-- FPS".
inline std::string FrameRate(int framesPerSecond) {
  return (framesPerSecond > 0 ? std::to_string(framesPerSecond) : std::string("--")) + " FPS";
}
}  // namespace ComfortTexts
