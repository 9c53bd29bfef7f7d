#pragma once
// Where the world shows on the minimap. The map is centred on the player;
// turning with the view it keeps the player's heading up, north-up it keeps
// +Z up and turns the player's arrow instead. Offsets are canvas units from
// the map's centre, x right and y up.
#include "platform/math.h"

struct MapPlacement {
  Vector3 player;
  // Degrees clockwise from north (+Z) seen from above: 90 faces +X.
  float heading = 0.0f;
  bool north_up = false;
  float units_per_metre = 1.0f;

  // Degrees the map turns counter-clockwise on screen.
  float MapTurn() const { return north_up ? 0.0f : heading; }
  // Degrees the player's arrow (drawn pointing up) turns counter-clockwise.
  float ArrowTurn() const { return north_up ? -heading : 0.0f; }
  Vector2 Offset(Vector3 world) const;
};

// The heading of a forward direction; 0 for one straight up or down.
float HeadingOf(Vector3 forward);
// Within the square of half-size `half` about the centre.
bool InsideSquare(Vector2 offset, float half);
// The offset itself when inside; else where its line from the centre meets
// the square's edge (an off-map objective pinned to the rim).
Vector2 PinToSquare(Vector2 offset, float half);
