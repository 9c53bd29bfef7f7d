/*
 * Turns SDL events into input for the game, along two routes. The mouse while it is free and the
 * fingers go to the UI as pointer events; keys, gamepads and the captured mouse feed the control
 * layer through the bindings table. For the second route the event handlers mostly just note which
 * keys, buttons and axes are down, and Apply then works out from that whole state what the layer
 * should hold and sends the changes. The UI's focus is asked first about key and gamepad button
 * presses, and a press it takes goes no further. What is delivered is also handed to the active
 * recorder, if there is one.
 */
#include "engine/input/desktop_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/gamepads.h"
#include "engine/input/input_recorder.h"
#include "engine/input/pointer_capture.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/pointer.h"
#include "engine/window/screen.h"

namespace engine {

namespace {

constexpr float kStickRange = 32767.0f;

// Window points (origin top left) to drawable pixels (origin bottom left).
Vector2 ToPixels(float x, float y) {
  // Scaling comes before the flip because the screen height is already in pixels. With a height of
  // 1080 and a scale of 2, a y of 100 points becomes 1080 - 200 = 880.
  const ScreenInfo& screen = Screen();
  return {x * screen.dpi_scale, static_cast<float>(screen.height) - y * screen.dpi_scale};
}

// Rescales what lies outside the dead zone to start from 0, so the level does not jump at the edge
// and a full push still gives 1. With a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5 and -0.6 gives
// -0.5. The dead zone has to stay below 1, as the divisor is 1 minus it.
float Shaped(float value, float dead_zone) {
  const float magnitude = std::fabs(value);
  if (magnitude < dead_zone) return 0.0f;
  return std::copysign((magnitude - dead_zone) / (1.0f - dead_zone), value);
}

// The sign of the threshold picks the direction: 0.5 is met by 0.5 and above, -0.5 by -0.5 and
// below, so the two halves of one stick axis can be bound to different keys.
bool Pressed(float value, float threshold) {
  return threshold > 0.0f ? value >= threshold : value <= threshold;
}

// The gap between the two limits keeps a stick that trembles around one of them from sending a
// move at each crossing.
constexpr float kStickTilt = 0.5f;    // the left stick moves the focus once past this
constexpr float kStickCentre = 0.25f;  // and again after coming back inside this

std::optional<FocusMove> KeyMove(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP: return FocusMove::Up;
    case SDL_SCANCODE_DOWN: return FocusMove::Down;
    case SDL_SCANCODE_LEFT: return FocusMove::Left;
    case SDL_SCANCODE_RIGHT: return FocusMove::Right;
    default: return std::nullopt;
  }
}

std::optional<FocusMove> PadMove(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return FocusMove::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return FocusMove::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return FocusMove::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return FocusMove::Right;
    default: return std::nullopt;
  }
}

// The source has to be compared too, since the same number in `code` can be a scancode, a gamepad
// button or an axis when the binding comes from elsewhere.
bool IsMouse(const Binding& b, MouseInput input) {
  return b.from == Binding::From::Mouse && b.code == static_cast<int>(input);
}

// Everything the devices deliver to the game passes here and below, so that a
// recording (--record) holds it all.
bool Send(int pointer, PointerPhase phase, Vector2 position, Vector2 delta = {}) {
  const PointerEvent event{pointer, phase, position, delta};
  // Written before the dispatch and whether or not a widget takes the event, so it precedes
  // anything the dispatch itself causes to be recorded.
  if (InputRecorder* recorder = ActiveRecorder()) recorder->Pointer(event);
  return DispatchPointer(event);
}

void RecordKey(std::string_view name, bool down) {
  if (InputRecorder* recorder = ActiveRecorder()) recorder->Key(name, down);
}

bool Moved(FocusMove move) {
  // A move the focus refuses is not recorded, and the false result lets the caller pass the key or
  // button on to the game.
  if (!MoveFocus(move)) return false;
  if (InputRecorder* recorder = ActiveRecorder()) recorder->Focus(move);
  return true;
}

bool Clicked() {
  if (!ClickFocus()) return false;
  if (InputRecorder* recorder = ActiveRecorder()) recorder->FocusClick();
  return true;
}

// These keys reach the layer directly, without a binding. Apply feeds only the codes that have a
// row here.
constexpr std::pair<KeyCode, int> kKeyCodeScancodes[] = {
    {KeyCode::LeftControl, SDL_SCANCODE_LCTRL},   {KeyCode::RightControl, SDL_SCANCODE_RCTRL},
    {KeyCode::LeftShift, SDL_SCANCODE_LSHIFT},    {KeyCode::RightShift, SDL_SCANCODE_RSHIFT},
    {KeyCode::Space, SDL_SCANCODE_SPACE},
};

// Sends only the differences between two sets: with A and B held and B and C wanted, A is
// released, C is pressed and B is left alone. Releases go out before presses. `held` is replaced
// last because both loops compare against its old content.
template <class Set, class Press, class Release>
void Reconcile(Set& held, const Set& wanted, Press press, Release release) {
  for (const auto& item : held) {
    if (!wanted.contains(item)) release(item);
  }
  for (const auto& item : wanted) {
    if (!held.contains(item)) press(item);
  }
  held = wanted;
}

}  // namespace

DesktopInput::DesktopInput(InputBindings bindings, std::function<void(bool)> set_capture)
    : bindings_(std::move(bindings)), set_capture_(std::move(set_capture)) {}

DesktopInput::~DesktopInput() {
  // The layer tells sources apart by address, so both must let go before these members are
  // destroyed, or it would keep pointers to sources that no longer exist.
  Controls().ReleaseAll(devices_);
  Controls().ReleaseAll(pulses_);
  if (captured_) set_capture_(false);
}

void DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key the focus takes is not the game's as well.
      if (event.type == SDL_KEYDOWN && NavigateByKey(event.key.keysym.scancode)) return;
      // Repeats are dropped only here, after the focus has had its chance to use them; for the
      // game the key is already in the set.
      if (event.key.repeat) return;
      if (event.type == SDL_KEYDOWN) {
        keys_down_.insert(event.key.keysym.scancode);
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) SetCaptured(false);
      } else {
        // Releases are not offered to the focus. A key pressed for the game is therefore let go
        // even if a menu has opened since, and erasing a key whose press the focus took does
        // nothing.
        keys_down_.erase(event.key.keysym.scancode);
      }
      Apply();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes up mouse events from touches. The finger events cover those already, so
      // letting them through would count each touch twice.
      if (event.button.which != SDL_TOUCH_MOUSEID)
        HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) HandleMouseMotion(event.motion);
      return;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID && captured_ && (event.wheel.x || event.wheel.y))
        HandleWheel();
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
      return;
    case SDL_CONTROLLERDEVICEADDED:
      OpenGamepad(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(event.cdevice.which);
      // Forgetting the pad's state and applying again releases whatever it was holding when it was
      // unplugged.
      pads_.erase(event.cdevice.which);
      Apply();
      return;
    case SDL_CONTROLLERAXISMOTION:
      // The check keeps the index inside the axes array. SDL's lowest value is -32768, which
      // divides to slightly below -1, hence the clamp.
      if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        pads_[event.caxis.which].axes[event.caxis.axis] =
            std::clamp(static_cast<float>(event.caxis.value) / kStickRange, -1.0f, 1.0f);
      NavigateByStick(pads_[event.caxis.which]);
      Apply();
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      if (NavigateByPadButton(event.cbutton.button)) return;
      pads_[event.cbutton.which].buttons.insert(event.cbutton.button);
      Apply();
      return;
    case SDL_CONTROLLERBUTTONUP:
      pads_[event.cbutton.which].buttons.erase(event.cbutton.button);
      Apply();
      return;
    default:
      return;
  }
}

void DesktopInput::Update() {
  // This only ever lets go; capture begins with a click in HandleMouseButton.
  if (captured_ && !PointerCaptureWanted()) SetCaptured(false);
}

// Held keys repeat their move, as in any list a person scrolls.
bool DesktopInput::NavigateByKey(int scancode) {
  if (const auto move = KeyMove(scancode)) return Moved(*move);
  if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) return Clicked();
  return false;
}

bool DesktopInput::NavigateByPadButton(int button) {
  if (const auto move = PadMove(button)) return Moved(*move);
  if (button == SDL_CONTROLLER_BUTTON_A) return Clicked();
  return false;
}

void DesktopInput::NavigateByStick(Pad& pad) {
  const float x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
  // Going 0.1, 0.6, 0.4, 0.7 sends one move, at 0.6, because 0.4 is not yet inside the centre.
  // Only after a reading such as 0.2 does the next tilt count again.
  if (std::max(std::fabs(x), std::fabs(y)) < kStickCentre) pad.stick_tilted = false;
  if (pad.stick_tilted || std::max(std::fabs(x), std::fabs(y)) < kStickTilt) return;
  // Spent even if the focus refuses the move, so a stick already held over when a menu appears
  // does not shift its focus.
  pad.stick_tilted = true;
  // The stick's y grows downwards.
  if (std::fabs(x) >= std::fabs(y))
    Moved(x > 0 ? FocusMove::Right : FocusMove::Left);
  else
    Moved(y > 0 ? FocusMove::Down : FocusMove::Up);
}

void DesktopInput::HandleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
  const Vector2 position = ToPixels(static_cast<float>(event.x), static_cast<float>(event.y));
  if (captured_) {
    const int input = event.button == SDL_BUTTON_LEFT     ? static_cast<int>(MouseInput::Left)
                      : event.button == SDL_BUTTON_RIGHT  ? static_cast<int>(MouseInput::Right)
                      : event.button == SDL_BUTTON_MIDDLE ? static_cast<int>(MouseInput::Middle)
                                                          : -1;
    // Other mouse buttons have no MouseInput value here and are ignored while captured.
    if (input < 0) return;
    if (down)
      mouse_buttons_down_.insert(input);
    else
      mouse_buttons_down_.erase(input);
    Apply();
    return;
  }
  if (event.button != SDL_BUTTON_LEFT) return;
  if (down) {
    mouse_position_ = position;
    // The mouse is pointer -1, which cannot clash with fingers, numbered from 0. If no widget
    // takes the press the flag stays false, and neither moves nor the release are sent.
    mouse_pointer_down_ = Send(-1, PointerPhase::Down, position);
    // A click that no widget took lands in the game view.
    if (!mouse_pointer_down_ && PointerCaptureWanted()) SetCaptured(true);
  } else if (mouse_pointer_down_) {
    mouse_pointer_down_ = false;
    Send(-1, PointerPhase::Up, position, position - mouse_position_);
  }
}

void DesktopInput::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
  if (captured_) {
    for (const Binding& b : bindings_.bindings) {
      const float motion = IsMouse(b, MouseInput::X)   ? static_cast<float>(event.xrel) * b.scale
                           : IsMouse(b, MouseInput::Y) ? static_cast<float>(event.yrel) * b.scale
                                                       : 0.0f;
      // Zero stands both for a binding that is not mouse motion and for an axis that did not move,
      // such as y in a purely sideways motion.
      if (motion == 0.0f) continue;
      Controls().AddAxisDelta(b.name, motion);
      if (InputRecorder* recorder = ActiveRecorder()) recorder->AxisMotion(b.name, motion);
    }
    return;
  }
  if (!mouse_pointer_down_) return;
  const Vector2 position = ToPixels(static_cast<float>(event.x), static_cast<float>(event.y));
  Send(-1, PointerPhase::Move, position, position - mouse_position_);
  mouse_position_ = position;
}

void DesktopInput::HandleWheel() {
  // A wheel step is a press that is over at once: down for one frame.
  for (const Binding& b : bindings_.bindings) {
    // Each wheel event gives one pulse per binding, whichever way and however far the wheel
    // turned.
    if (!IsMouse(b, MouseInput::Wheel)) continue;
    if (b.to == Binding::To::Key) {
      // The layer remembers a press until its next latch, so releasing at once still shows as
      // "went down". The separate source matters: releasing through `devices_` would also let go
      // of the same key held on the keyboard.
      Controls().Press(b.key, pulses_);
      Controls().Release(b.key, pulses_);
    } else if (b.to == Binding::To::Button) {
      Controls().PressButton(b.name, pulses_);
      Controls().ReleaseButton(b.name, pulses_);
    } else {
      continue;
    }
    if (InputRecorder* recorder = ActiveRecorder())
      recorder->Pulse(b.to == Binding::To::Key ? VirtualKeyName(b.key) : std::string_view(b.name));
  }
}

void DesktopInput::HandleFinger(const SDL_TouchFingerEvent& event) {
  // SDL gives finger positions as fractions of the window from the top left, so no DPI scale is
  // needed, only the flip: y 0.25 at a height of 1000 becomes 750.
  const ScreenInfo& screen = Screen();
  const Vector2 position{event.x * static_cast<float>(screen.width),
                         (1.0f - event.y) * static_cast<float>(screen.height)};
  auto it = fingers_.find(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    // With fingers 0 and 1 down, lifting 0 frees that number for the next touch while the other
    // finger stays 1.
    int pointer = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& entry) { return entry.second.pointer == pointer; }))
      ++pointer;
    fingers_[event.fingerId] = Finger{pointer, position};
    Send(pointer, PointerPhase::Down, position);
    return;
  }
  // A finger dropped by CancelPointers may still be on the glass; its later motion and release end
  // here.
  if (it == fingers_.end()) return;
  const Vector2 delta = position - it->second.position;
  it->second.position = position;
  if (event.type == SDL_FINGERMOTION) {
    Send(it->second.pointer, PointerPhase::Move, position, delta);
  } else {
    // Copied out first, because erasing the entry invalidates `it`.
    const int pointer = it->second.pointer;
    fingers_.erase(it);
    Send(pointer, PointerPhase::Up, position, delta);
  }
}

void DesktopInput::SetCaptured(bool captured) {
  if (captured == captured_) return;
  captured_ = captured;
  set_capture_(captured);
  if (!captured) {
    // Once capture ends, button releases take the pointer path and no longer reach this set, so a
    // button held at that moment would otherwise stay pressed.
    mouse_buttons_down_.clear();
    Apply();
  }
}

void DesktopInput::LoseFocus() {
  SetCaptured(false);
  // State is dropped without waiting for release events. The gamepads stay open: a pad's next
  // event makes a new entry, in which the other axes read 0 until they report.
  keys_down_.clear();
  pads_.clear();
  CancelPointers();
  Apply();
}

void DesktopInput::CancelPointers() {
  // The mouse is cancelled only if a widget took its press, while fingers are cancelled
  // regardless.
  if (mouse_pointer_down_) Send(-1, PointerPhase::Cancel, mouse_position_);
  mouse_pointer_down_ = false;
  for (const auto& [id, finger] : fingers_)
    Send(finger.pointer, PointerPhase::Cancel, finger.position);
  fingers_.clear();
}

bool DesktopInput::Active(const Binding& b) const {
  switch (b.from) {
    case Binding::From::Key:
      return keys_down_.contains(b.code);
    case Binding::From::Mouse:
      return mouse_buttons_down_.contains(b.code);
    case Binding::From::PadButton:
      return std::any_of(pads_.begin(), pads_.end(),
                         [&](const auto& pad) { return pad.second.buttons.contains(b.code); });
    case Binding::From::PadAxis:
      // The threshold is compared with the raw level; the binding's dead zone plays no part here.
      return Pressed(PadAxis(b.code), b.threshold);
  }
  return false;
}

// With several gamepads, the one pushed furthest.
float DesktopInput::PadAxis(int axis) const {
  float strongest = 0.0f;
  for (const auto& [id, pad] : pads_) {
    // Compared by size but kept with its sign: 0.3 and -0.8 give -0.8. With no gamepad the result
    // is 0.
    if (std::fabs(pad.axes[axis]) > std::fabs(strongest)) strongest = pad.axes[axis];
  }
  return strongest;
}

// Rebuilds the wanted state from nothing each time, so callers only have to update the device sets
// first. A second call with no change presses and releases nothing.
void DesktopInput::Apply() {
  std::set<KeyCode> keyboard;
  for (const auto& [code, scancode] : kKeyCodeScancodes) {
    if (keys_down_.contains(scancode)) keyboard.insert(code);
  }
  std::set<VirtualKey> keys;
  std::set<std::string> buttons;
  std::map<std::string, float> levels;
  for (const Binding& b : bindings_.bindings) {
    if (b.to == Binding::To::Axis) {
      // Bindings to the same axis add up: opposite keys worth 1 and -1 cancel out, and a stick at
      // 0.5 plus a key worth 1 gives 1.5, as the sum is not clamped here.
      if (b.from == Binding::From::PadAxis)
        levels[b.name] += Shaped(PadAxis(b.code), b.dead_zone) * b.scale;
      else if (!b.continuous() && Active(b))
        levels[b.name] += b.value;
      continue;
    }
    // HandleWheel sends the wheel as pulses, so it has no held state to collect.
    if (b.from == Binding::From::Mouse && b.code == static_cast<int>(MouseInput::Wheel)) continue;
    if (!Active(b)) continue;
    // Sets merge bindings that share a target, so it stays held until the last of its inputs is
    // let go.
    if (b.to == Binding::To::Key)
      keys.insert(b.key);
    else
      buttons.insert(b.name);
  }
  ControlState& controls = Controls();
  Reconcile(
      held_keyboard_, keyboard, [&](KeyCode k) {
        controls.Press(k, devices_);
        RecordKey(KeyCodeName(k), true);
      },
      [&](KeyCode k) {
        controls.Release(k, devices_);
        RecordKey(KeyCodeName(k), false);
      });
  Reconcile(
      held_keys_, keys, [&](VirtualKey k) {
        controls.Press(k, devices_);
        RecordKey(VirtualKeyName(k), true);
      },
      [&](VirtualKey k) {
        controls.Release(k, devices_);
        RecordKey(VirtualKeyName(k), false);
      });
  Reconcile(
      held_buttons_, buttons, [&](const std::string& n) {
        controls.PressButton(n, devices_);
        RecordKey(n, true);
      },
      [&](const std::string& n) {
        controls.ReleaseButton(n, devices_);
        RecordKey(n, false);
      });
  InputRecorder* recorder = ActiveRecorder();
  auto set_axis = [&](const std::string& name, float level) {
    controls.SetAxis(name, devices_, level);
    if (recorder) recorder->Axis(name, level);
  };
  // An axis fed last time by a key now released has no entry in `levels`. Setting it to 0
  // withdraws it; otherwise the layer would keep the old level.
  for (const std::string& name : fed_axes_) {
    if (!levels.contains(name)) set_axis(name, 0.0f);
  }
  fed_axes_.clear();
  for (const auto& [name, level] : levels) {
    set_axis(name, level);
    fed_axes_.insert(name);
  }
}

}  // namespace engine
