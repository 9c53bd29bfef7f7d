#pragma once
// The bindings table (content/input.json): which keyboard key, mouse input or
// gamepad control feeds which virtual key, named button or axis, and how the
// standard axes follow their devices.
//
//   {"standard_axes": {"sensitivity": 3, "gravity": 3, "snap": true},
//    "bindings": [
//      {"key": "W", "axis": "Vertical", "value": 1},
//      {"key": "Left Shift", "press": "R"},
//      {"mouse": "x", "axis": "Mouse X", "scale": 0.01},
//      {"pad": "lefty", "axis": "Vertical", "scale": -1, "dead_zone": 0.2},
//      {"pad": "righttrigger", "press": "F", "threshold": 0.5},
//      {"pad": "a", "button": "Jump"}]}
//
// Keys are SDL scancode names (places on the keyboard, whatever its layout);
// mouse inputs are left, right, middle, wheel, x and y (motion while the
// pointer is captured); gamepad controls are SDL's names of its buttons and
// axes.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/axis_smoothing.h"
#include "platform/input.h"

namespace engine {

enum class MouseInput { Left, Right, Middle, Wheel, X, Y };

struct Binding {
  enum class From { Key, Mouse, PadButton, PadAxis };
  enum class To { Key, Button, Axis };

  From from = From::Key;
  int code = 0;  // SDL_Scancode, MouseInput, SDL_GameControllerButton or SDL_GameControllerAxis
  To to = To::Key;
  VirtualKey key = VirtualKey::F;
  std::string name;  // the button or the axis

  float value = 1.0f;      // an on/off input's contribution to its axis
  float scale = 1.0f;      // a continuous input's factor
  float dead_zone = 0.0f;  // a gamepad axis below it reads 0; the rest spans 0 to 1
  float threshold = 0.5f;  // a gamepad axis presses from here (a negative one: at or below)

  // Mouse motion and gamepad axes; everything else is on or off.
  bool continuous() const;
};

struct InputBindings {
  std::vector<Binding> bindings;
  AxisSmoothing standard_axes;
};

// Throws a ContentError naming `file` and the place of the first fault.
InputBindings ParseBindings(const nlohmann::json& table, const std::string& file);
InputBindings LoadBindings(const std::filesystem::path& path, const std::string& shown_name);

}  // namespace engine
