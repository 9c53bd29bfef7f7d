/*
 * Plain geometry between world metres, headings in degrees and canvas offsets from the map's
 * centre.
 */
#include "level/minimap/MapPlacement.h"

#include <algorithm>
#include <cmath>

Vector2 MapPlacement::Offset(Vector3 world) const {
  const float east = (world.x - player.x) * units_per_metre;
  const float north = (world.z - player.z) * units_per_metre;
  // Facing +X (heading 90), c is 0 and s is 1, so a point 10 m east lands at (0, 10) at one unit
  // per metre: straight up.
  const float turn = MapTurn() * Math::Deg2Rad;
  const float c = std::cos(turn), s = std::sin(turn);
  return {east * c - north * s, east * s + north * c};
}

float HeadingOf(Vector3 forward) {
  if (std::fabs(forward.x) < 1e-6f && std::fabs(forward.z) < 1e-6f) return 0.0f;
  return std::atan2(forward.x, forward.z) * Math::Rad2Deg;
}

bool InsideSquare(Vector2 offset, float half) {
  return std::fabs(offset.x) <= half && std::fabs(offset.y) <= half;
}

Vector2 PinToSquare(Vector2 offset, float half) {
  // With half 20, (30, 60) has reach 60 and becomes (10, 20): same direction, on the edge.
  const float reach = std::max(std::fabs(offset.x), std::fabs(offset.y));
  if (reach <= half) return offset;
  return {offset.x * half / reach, offset.y * half / reach};
}
