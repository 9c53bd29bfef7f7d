#pragma once
// A player made of code: the program plugs in one input device, which the
// engine polls once a frame at the input stage, after the input script's due
// lines and before the touch-controls layer samples, so what it feeds counts
// in that frame exactly like a finger's touch or a scripted press.
//
//   class Walker : public InputDevice {
//     void Poll() override { SetAxis("Vertical", 1.0f); SetKey(VirtualKey::F, true); }
//   };
//
// It feeds the layer as the input script does (a device: the standard axes
// see its stick too). What it holds stays until it sets it again; the end of
// the run lets go of everything.
#include <optional>
#include <string_view>

#include "platform/input.h"

class GameObject;

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void Poll() = 0;

 protected:
  // A stick or look level, −1 to 1; 0 withdraws it.
  static void SetAxis(std::string_view axis, float level);
  static void SetKey(VirtualKey key, bool down);
  static void SetKey(KeyCode key, bool down);
  // A tap in the middle of the object's rectangle on a screen-space canvas:
  // down now, up on the next frame. Nothing when it has no area on screen;
  // else whether a widget took the press.
  static std::optional<bool> Tap(const GameObject& object);
};
