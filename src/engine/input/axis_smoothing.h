#pragma once
// How a standard axis follows its device: like a keyboard axis, it moves
// toward a pressed value at `sensitivity` units per second, falls back to 0 at
// `gravity` units per second, and with `snap` jumps to 0 when reversed.
namespace engine {

struct AxisSmoothing {
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  bool snap = true;
};

float SmoothAxis(float current, float target, float seconds, const AxisSmoothing& smoothing);

}  // namespace engine
