/*
 * Turns world-space footprints into filled polygons on a picture, and draws the player's arrow as
 * two triangles. Both entry points clear the picture first, so a call repaints it from nothing.
 * PaintMap sends the same footprint list through PaintShapes twice, once per shape, and the order
 * of those passes decides which shape ends up on top.
 */
#include "level/minimap/MapPainter.h"

#include <array>
#include <vector>

#include "platform/ui_picture.h"

namespace {

void PaintShapes(Picture& picture, const MapArea& area, std::span<const Footprint> footprints, MapShape shape,
                 Color color) {
  // One buffer serves the whole list and is cleared for each footprint, so its storage is reused.
  std::vector<Vector2> pixels;
  for (const Footprint& footprint : footprints) {
    if (footprint.shape != shape) continue;
    pixels.clear();
    for (const Vector2& corner : footprint.corners) pixels.push_back(area.ToPixel(corner.x, corner.y));
    picture.FillPolygon(pixels, color);
  }
}

}  // namespace

void PaintMap(Picture& picture, const MapArea& area, std::span<const Footprint> footprints, const MapColors& colors) {
  picture.Clear();
  PaintShapes(picture, area, footprints, MapShape::Cover, colors.cover);
  PaintShapes(picture, area, footprints, MapShape::Wall, colors.wall);
}

void PaintArrow(Picture& picture, Color color) {
  picture.Clear();
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  // Two halves of a notched arrowhead, split down its middle (each convex);
  // the outline is the same arrow a little larger, painted first.
  const auto halves = [&](float grow) {
    // Growth is about this point: in a 64-pixel picture the tip lies at y 56.3 at grow 1 and 61.8
    // at 1.2, so the outline still fits.
    const float cx = w * 0.5f, cy = h * 0.45f;
    const auto at = [&](float x, float y) { return Vector2{cx + (x - cx) * grow, cy + (y - cy) * grow}; };
    const Vector2 tip = at(cx, h * 0.88f), notch = at(cx, h * 0.3f);
    return std::array<std::array<Vector2, 3>, 2>{{{tip, at(w * 0.8f, h * 0.14f), notch},
                                                  {tip, notch, at(w * 0.2f, h * 0.14f)}}};
  };
  for (const auto& half : halves(1.2f)) picture.FillPolygon(half, {0.05f, 0.06f, 0.09f, 0.9f});
  for (const auto& half : halves(1.0f)) picture.FillPolygon(half, color);
}
