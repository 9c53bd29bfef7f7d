#pragma once
// The gamepads plugged in: opened as they connect, closed as they go, and
// rumbled for the vibration plugin.
#include <SDL.h>

namespace engine {

// `device_index` as SDL's "device added" event gives it.
void OpenGamepad(int device_index);
// `instance` as SDL's "device removed" event gives it.
void CloseGamepad(SDL_JoystickID instance);
void CloseAllGamepads();
// Rumbles every open gamepad; false when none is open.
bool RumbleGamepads(int milliseconds);
// The first open gamepad whose gyroscope reports (enabled as it opened), or null.
SDL_GameController* GamepadWithGyro();

}  // namespace engine
