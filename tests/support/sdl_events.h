/*
 * Builds single SDL events and returns them by value; nothing is put on SDL's queue, so the test
 * hands each one to the input code itself.
 */
#pragma once
// Window events as SDL delivers them, for tests that feed the desktop's own
// input path.
#include <SDL.h>

namespace testing_support {

inline SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

inline SDL_Event PadAxis(SDL_GameControllerAxis axis, float value, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  // Expects -1 to 1, as a larger value would not fit the 16 bits: 0.5 becomes 16383, and -1
  // becomes -32767.
  e.caxis.value = static_cast<Sint16>(value * 32767.0f);
  return e;
}

inline SDL_Event PadButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

inline SDL_Event MouseButton(Uint8 button, bool down, int x = 900, int y = 500) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Moved by (dx, dy), to (x, y) when a place is given.
inline SDL_Event MouseMotion(int dx, int dy, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

inline SDL_Event Event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  // A wheel event with no distance would scroll nothing, so it gets one step up.
  if (type == SDL_MOUSEWHEEL) e.wheel.y = 1;
  return e;
}

inline SDL_Event FocusLost() {
  SDL_Event e = Event(SDL_WINDOWEVENT);
  // Window events share one type; this field tells a lost focus from a resize or a move.
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

}  // namespace testing_support
