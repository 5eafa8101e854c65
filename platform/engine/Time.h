#pragma once
// The game clock. Game time follows timeScale; unscaled time is the real (or, headless,
// the simulated) clock. Inside FixedUpdate, deltaTime is the fixed step.

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static long frameCount() { return frameCount_; }
  // How far the clock has run past the last fixed step, in steps (0..1): what is drawn
  // between the poses before and after that step. Fixed steps are counted from 1.
  static float fixedStepFraction() { return fixedStepFraction_; }
  static long fixedStepCount() { return fixedStepCount_; }

  // Engine side.
  static void BeginFrame(float rawSeconds);
  static void SetInFixedStep(bool value) { inFixedStep_ = value; }
  static void CountFixedStep() { ++fixedStepCount_; }
  static void SetFixedStepFraction(float fraction) { fixedStepFraction_ = fraction; }
  static void Reset();

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline float fixedStepFraction_ = 0;
  static inline long fixedStepCount_ = 0;
};
