/*
 * Moves an axis value one step toward its target and returns it, keeping no state, so the caller
 * passes each result back in.
 */
#include "engine/input/axis_smoothing.h"

#include "platform/math.h"

namespace engine {

float SmoothAxis(float current, float target, float seconds, const AxisSmoothing& smoothing) {
  if (target == 0.0f) return Math::MoveTowards(current, 0.0f, smoothing.gravity * seconds);
  // At -0.6 with target 1, snap restarts from 0; a 0.1 second step at sensitivity 3 then gives
  // 0.3, not -0.3.
  if (smoothing.snap && current != 0.0f && (current > 0.0f) != (target > 0.0f)) current = 0.0f;
  return Math::MoveTowards(current, target, smoothing.sensitivity * seconds);
}

}  // namespace engine
