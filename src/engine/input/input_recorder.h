#pragma once
// A windowed run's input as it reaches the game (--record FILE), written as
// input-script lines that a headless replay plays back to the same trace:
// each frame's length (a "step" line ahead of the frame's other lines), the
// keys, buttons and axis levels the devices hold, mouse-look motion, wheel
// steps, every pointer event (the mouse and fingers), the focus moves and
// clicks the keys and pads made, and the screen when it changes, each at its
// frame's unscaled time. Each frame's lines are flushed at its input stage,
// so a run that dies still leaves its file.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ui/focus_navigation.h"
#include "engine/ui/pointer.h"
#include "engine/window/screen.h"

namespace engine {

class InputRecorder {
 public:
  // `how` becomes the first line's "recording" object; the screen is added.
  InputRecorder(const std::filesystem::path& file, nlohmann::json how);
  // False when the file could not be made.
  bool opened() const { return out_.is_open(); }

  // Before the frame that will last `delta` and end at `at`.
  void BeginFrame(double at, double delta);
  void Key(std::string_view name, bool down);
  void Pulse(std::string_view name);
  void Axis(std::string_view axis, float level);
  void AxisMotion(std::string_view axis, float delta);
  // A gyroscope's turn of the look: it replays without touching the source of the last motion.
  void GyroMotion(std::string_view axis, float delta);
  void Pointer(const PointerEvent& event);
  void Focus(FocusMove move);
  void FocusClick();
  // Once the frame's input is in: a changed screen, then the lines flushed.
  void EndFrameInput(const ScreenInfo& screen);

 private:
  void Write(nlohmann::json line);

  std::filesystem::path file_;
  std::ofstream out_;
  double at_ = 0.0;
  ScreenInfo screen_;
  std::map<std::string, float, std::less<>> levels_;  // the devices' last level per axis
  bool failed_ = false;
};

// The recorder of this run, or null.
InputRecorder* ActiveRecorder();
void SetActiveRecorder(InputRecorder* recorder);

// [width, height, dpi scale] as the recording's lines hold a screen.
nlohmann::json ScreenJson(const ScreenInfo& screen);

// The names the recording's lines give pointer phases ("down", "move", "up",
// "cancel") and focus moves ("up", "down", "left", "right").
std::string_view PointerPhaseName(PointerPhase phase);
std::optional<PointerPhase> PointerPhaseNamed(std::string_view name);
std::string_view FocusMoveName(FocusMove move);
std::optional<FocusMove> FocusMoveNamed(std::string_view name);

}  // namespace engine
