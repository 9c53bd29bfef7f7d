#pragma once
// The square of the world a baked map covers, seen from above: its picture
// is `pixels` square, centred on `centre` (world x, z), north (+Z) up.
#include <algorithm>
#include <cmath>

#include "platform/math.h"

struct MapArea {
  Vector2 centre;
  float pixels_per_metre = 4.0f;
  int pixels = 768;

  Vector2 ToPixel(float x, float z) const {
    const float half = static_cast<float>(pixels) * 0.5f;
    return {half + (x - centre.x) * pixels_per_metre, half + (z - centre.y) * pixels_per_metre};
  }
  float HalfMetres() const { return static_cast<float>(pixels) * 0.5f / pixels_per_metre; }
  // How far (metres) `x, z` lies inside the area's nearest edge; negative outside.
  float MarginOf(float x, float z) const {
    return HalfMetres() - std::max(std::fabs(x - centre.x), std::fabs(z - centre.y));
  }
};
