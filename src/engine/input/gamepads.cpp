/*
 * Keeps the open SDL controllers in one map keyed by instance id, which opening fills, closing
 * empties, and the rumble and gyro lookups walk.
 */
#include "engine/input/gamepads.h"

#include <map>
#include <string>

#include "platform/log.h"

namespace engine {

namespace {
std::map<SDL_JoystickID, SDL_GameController*>& Open() {
  static std::map<SDL_JoystickID, SDL_GameController*> open;
  return open;
}
}  // namespace

void OpenGamepad(int device_index) {
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) {
    Log::Warning(std::string("Gamepad not opened: ") + SDL_GetError());
    return;
  }
  // Opening takes a device index, but removal events carry the instance id, so that is the key.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (!Open().emplace(id, pad).second) {
    // SDL counts repeated opens of one controller, so this gives back only the extra one.
    SDL_GameControllerClose(pad);  // already open
    return;
  }
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO)) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE);
}

void CloseGamepad(SDL_JoystickID instance) {
  auto it = Open().find(instance);
  // A gamepad that failed to open has no entry.
  if (it == Open().end()) return;
  SDL_GameControllerClose(it->second);
  Open().erase(it);
}

void CloseAllGamepads() {
  for (const auto& [id, pad] : Open()) SDL_GameControllerClose(pad);
  Open().clear();
}

bool RumbleGamepads(int milliseconds) {
  constexpr Uint16 kStrength = 0xC000;
  for (const auto& [id, pad] : Open())
    SDL_GameControllerRumble(pad, kStrength, kStrength, static_cast<Uint32>(milliseconds));
  // Tells whether a gamepad is open, not whether it was able to rumble.
  return !Open().empty();
}

SDL_GameController* GamepadWithGyro() {
  for (const auto& [id, pad] : Open())
    if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_GYRO)) return pad;
  return nullptr;
}

}  // namespace engine
