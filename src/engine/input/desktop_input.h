#pragma once
// Keyboard, mouse, touch screen and gamepads of a windowed run, read from the
// window's events. Keys and gamepads feed the touch-controls layer through the
// bindings table; fingers and the uncaptured mouse are pointers for the UI. A
// click on the game view that no widget takes captures the mouse when the
// scene wants it (a PointerCapture component); captured, the mouse looks and
// its buttons press keys. Escape and the window losing focus release it.
// Where a scope takes the UI's focus, the arrows, the d-pad and the left
// stick move it and Enter and A click it; those keys and buttons are then the
// UI's alone (the stick still feeds its axes).
#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/input/bindings.h"
#include "engine/input/control_state.h"
#include "platform/math.h"

namespace engine {

class DesktopInput {
 public:
  // `set_capture` switches the mouse's capture (SDL's relative mode).
  DesktopInput(InputBindings bindings, std::function<void(bool captured)> set_capture);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  void Handle(const SDL_Event& event);
  // Once per frame, before the layer latches: lets go of the mouse when the
  // scene no longer wants it.
  void Update();
  bool captured() const { return captured_; }

 private:
  struct Pad {
    std::set<int> buttons;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    bool stick_tilted = false;  // the left stick's focus move is spent until it centres
  };

  // Focus moves and clicks (engine/ui/focus_navigation.h); true when the
  // focus took the input.
  bool NavigateByKey(int scancode);
  bool NavigateByPadButton(int button);
  void NavigateByStick(Pad& pad);
  void HandleMouseButton(const SDL_MouseButtonEvent& event, bool down);
  void HandleMouseMotion(const SDL_MouseMotionEvent& event);
  void HandleWheel();
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void SetCaptured(bool captured);
  void LoseFocus();
  void CancelPointers();
  bool Active(const Binding& binding) const;
  float PadAxis(int axis) const;
  // Holds in the layer exactly what the devices' state asks for now.
  void Apply();

  InputBindings bindings_;
  std::function<void(bool)> set_capture_;
  ControlSource devices_{SourceKind::Device};
  ControlSource pulses_{SourceKind::Device};
  bool captured_ = false;

  std::set<int> keys_down_;           // scancodes
  std::set<int> mouse_buttons_down_;  // MouseInput, while captured
  std::map<SDL_JoystickID, Pad> pads_;

  std::set<VirtualKey> held_keys_;
  std::set<KeyCode> held_keyboard_;
  std::set<std::string> held_buttons_;
  std::set<std::string> fed_axes_;

  bool mouse_pointer_down_ = false;
  Vector2 mouse_position_;
  struct Finger {
    int pointer;  // the lowest number free when it touched
    Vector2 position;
  };
  std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace engine
