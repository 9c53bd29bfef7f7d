#pragma once
#include <string>
#include <string_view>

// Application services: reachability, frame-rate target, quitting, screen sleep.
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Application {
 public:
  static NetworkReachability internetReachability();
  // A request: 300 means as fast as the display allows. Headless runs ignore it.
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);
  // The player's battery saver: windowed frames are paced to at most this
  // many a second whatever the request above; 0 lifts the cap. Headless runs
  // keep their fixed step.
  static int frameCap();
  static void setFrameCap(int framesPerSecond);
  // Ends the run after the current frame.
  static void Quit();
  // Opens an http or https address with the desktop's opener; anything else
  // is refused and logged. Returns whether it was handed over.
  static bool OpenURL(std::string_view url);
};

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  // Seconds of inactivity before the screen dims, or one of the values above.
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);
};

// Graphics quality levels, cheapest first: render scale, multisampling and
// particle budget.
class QualitySettings {
 public:
  static int GetQualityLevel();
  // An index outside the levels is reported and clamped to the nearest one.
  static void SetQualityLevel(int index);
  static int levelCount();
  static std::string levelName(int index);
};
