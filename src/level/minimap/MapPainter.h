#pragma once
// Paints the minimap's pictures: the level's footprints (cover under walls,
// so a wall reads over the crates against it) and the player's arrow.
#include <span>

#include "level/minimap/MapArea.h"
#include "level/minimap/MapFootprints.h"

class Picture;

struct MapColors {
  Color wall{0.85f, 0.87f, 0.90f, 0.95f};
  Color cover{0.63f, 0.54f, 0.38f, 0.95f};
};

void PaintMap(Picture& picture, const MapArea& area, std::span<const Footprint> footprints, const MapColors& colors);
// An arrow pointing up (+y), filling the picture, edged in a dark outline.
void PaintArrow(Picture& picture, Color color);
