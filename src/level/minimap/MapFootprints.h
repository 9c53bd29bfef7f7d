#pragma once
// What of a level the minimap draws: the footprints of the static solid
// boxes in an area (walls, buildings, cover), seen from above. Floors are
// left out (the ground, roofs, decks, ramps: boxes far thinner up than
// across), as is what hangs overhead (a lintel, a tower's rail: starting
// above head height over the floor) and everything that is not scenery
// (bodies, enemies, tanks, barrels, the player).
#include <vector>

#include "level/minimap/MapArea.h"
#include "platform/math.h"

class BoxCollider;

enum class MapShape {
  Wall,   // stands taller than a man: hides what is behind it
  Cover,  // lower: crates, sandbags
};

struct Footprint {
  std::vector<Vector2> corners;  // world x, z, going round
  MapShape shape = MapShape::Cover;
};

std::vector<Footprint> StaticFootprints(const MapArea& area);
