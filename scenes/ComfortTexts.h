#pragma once
// Every text the comfort settings show, in one place: the settings panel's rows (English
// over Chinese: on one line they would not leave room for the switch) and the frame-rate
// readout.
#include <string>

namespace ComfortTexts {
inline constexpr const char* kCameraShake = "CAMERA SHAKE\n镜头晃动";
inline constexpr const char* kSteeringRing = "STEERING RING\n操控圈";
inline constexpr const char* kFrameCounter = "FPS COUNTER\n帧率显示";

// "60 FPS"; a count not taken yet reads "-- FPS".
inline std::string FrameRate(int framesPerSecond) {
  return (framesPerSecond > 0 ? std::to_string(framesPerSecond) : std::string("--")) + " FPS";
}
}  // namespace ComfortTexts
