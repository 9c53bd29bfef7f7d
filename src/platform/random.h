#pragma once
// The one seeded generator of the run; every random draw of the game goes through it, so a
// run with the same seed and input draws the same numbers. Game thread only.
#include "platform/math.h"

struct Random {
  // A whole number in [min, max); min when they are equal. With max < min the same rule
  // runs downward from min: a value in (max, min].
  static int Range(int min, int max);
  // A float in [min, max], both ends included; the ends may come in either order.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included.
  static float value();
  // A point uniformly distributed in the ball of radius 1.
  static Vector3 insideUnitSphere();
  // A rotation uniformly distributed over all orientations.
  static Quaternion rotation();
};
