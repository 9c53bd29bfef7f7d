#pragma once
// The gyroscope SDL's sensor API reports: the device's own (a phone or
// tablet) when it has one, else that of a game controller that carries one
// (its sensor enabled as the controller opens).
#include <SDL.h>

#include <memory>

#include "engine/input/gyro_look.h"

namespace engine {

// Null when SDL knows no gyroscope on the device; a controller's is looked
// for at each reading, so one plugged in later counts.
std::unique_ptr<GyroSource> OpenSdlGyro();

}  // namespace engine
