#pragma once
// Wires the touch-controls layer into a run. At the Input stage the mouse
// capture is checked, scripted gestures move on and the layer latches, so a
// press that arrived before it in the frame schedule (window events, the
// input script's lines, input devices) counts in this frame's fixed steps.
// Then the back key going down clicks the topmost scope's BackKey button.
// Windowed, the window's events feed it from the keyboard, mouse, touch
// screen and gamepads, and a gyroscope (the device's or a gamepad's) turns
// the look while gyro aiming is on.
#include "engine/input/bindings.h"

namespace engine {

class World;

void InstallInput(World& world, InputBindings bindings, bool windowed);
// End of a run: lets go of the devices and of everything held.
void UninstallInput();

}  // namespace engine
