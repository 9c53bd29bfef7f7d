#pragma once
// Touch controls: the on-screen stick, look zone and buttons, with keyboard,
// mouse, gamepads and input scripts feeding the same names. Values change
// once per frame, before the frame hooks, and hold until the next frame.
#include <optional>
#include <string_view>

#include "platform/reflect.h"

// The keys the player and the gun read, and the device's back key.
enum class VirtualKey { F, A, W, K, G, T, E, R, N, Back };
REFLECTED_ENUM(VirtualKey);

// "F", "a", "Back", ... (any case); nothing for another name.
std::optional<VirtualKey> VirtualKeyFromName(std::string_view name);
std::string_view VirtualKeyName(VirtualKey key);

// Keys of the keyboard itself, for the few components that read it directly
// rather than through the virtual keys.
enum class KeyCode { LeftControl, RightControl, LeftShift, RightShift, Space };
REFLECTED_ENUM(KeyCode);

// "LeftControl", "space", ... (any case); nothing for another name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

class TouchControls {
 public:
  // "Horizontal", "Vertical": the stick, −1 to 1. "Mouse X", "Mouse Y": the
  // look drag of this frame, scaled. No smoothing; 0 for a name nothing feeds.
  static float GetAxisRaw(std::string_view axis);
  // True during the one frame after the button ("Jump") was pressed.
  static bool GetButtonDown(std::string_view button);
  // Held this frame (a press shorter than a frame still holds for one frame).
  static bool GetKey(VirtualKey key);
  // True during the one frame after the key was pressed.
  static bool GetKeyDown(VirtualKey key);

  // Whether the player's last stick or look motion came from the on-screen
  // controls (a finger) rather than a mouse, gamepad or script.
  static bool touchInUse();
  // The look axes ("Mouse X", "Mouse Y") read times this, 0 to 1 (1 by
  // default; an aim assist slows the look with it). Nothing moves the view
  // by itself.
  static void SetLookScale(float scale);
  static float lookScale();
  // Gyro aiming: the device's (or a gamepad's) gyroscope turns the look by
  // this many units of the look axes per radian turned; 0 turns it off.
  // Nothing happens where there is no gyroscope (headless: never).
  static void SetGyroLook(float axisPerRadian);
  static bool hasGyro();
};

// The engine's own standard axes, fed by keyboards, gamepads and scripts but
// not by on-screen controls.
class Input {
 public:
  // "Horizontal", "Vertical": eased toward the device's value like a
  // keyboard axis (snapping to 0 on a reversal), −1 to 1.
  static float GetAxis(std::string_view axis);
  // Held this frame, on the keyboard or by an input script.
  static bool GetKey(KeyCode key);
};
