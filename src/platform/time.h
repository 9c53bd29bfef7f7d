#pragma once
// The frame clock. Scaled time follows the global time scale; unscaled time is
// the loop's own clock (fixed steps headless, the wall clock in a window).
// Inside fixed-step hooks, deltaTime() is the fixed step and time() the fixed clock.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  // Largest scaled frame delta; longer frames are cut to it.
  static float maximumDeltaTime();
  static float timeScale();
  // Takes effect from the next frame.
  static void setTimeScale(float scale);
  static long long frameCount();
};
