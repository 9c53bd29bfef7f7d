#pragma once
// Sprites as recipes: a size in pixels and shapes painted in order, each
// anti-aliased from its signed distance. Coordinates are pixels from the
// sprite's bottom left corner; angles are degrees, counter-clockwise.
//
//   "coin": {"size": [128, 128], "shapes": [
//     {"type": "circle", "center": [64, 64], "radius": 56, "color": "#F2C14E"},
//     {"type": "circle", "center": [64, 64], "radius": 40, "stroke": 6, "cut": true}]}
//
// Shape types: circle (center, radius), rect (center, size, radius of the
// corners, rotate), segment (from, to, width; round ends), polygon (points),
// star (center, radius, inner, points, rotate), arc (center, radius, width,
// from, to; round ends). Any shape may have "stroke" (an outline that thick
// instead of a fill), "color" (#RRGGBB[AA] or a name; white by default),
// "cut" (erase instead of paint) and "repeat" (that many copies turned
// evenly about "around", the sprite's centre by default). "border" (one
// number or left, bottom, right, top) is the margin a sliced image keeps.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace engine {

enum class ShapeKind { Circle, Box, Segment, Polygon, Arc };

struct SpriteShape {
  ShapeKind kind = ShapeKind::Circle;
  Vector2 center;
  float radius = 0.0f;  // circle and arc; a box's corners
  Vector2 half_size;    // box
  float rotation = 0.0f;  // box
  Vector2 from, to;       // segment
  float width = 0.0f;     // segment and arc thickness
  float start_degrees = 0.0f, end_degrees = 0.0f;  // arc
  std::vector<Vector2> points;                     // polygon
  float stroke = 0.0f;
  Color color = Color::white();
  bool cut = false;
};

struct SpriteRecipe {
  std::string name;
  int width = 0;
  int height = 0;
  Vector4 border;  // left, bottom, right, top
  std::vector<SpriteShape> shapes;
};

// Throws ContentError naming the file and the place of the fault.
std::vector<SpriteRecipe> ReadSpriteRecipes(const nlohmann::json& document, const std::string& file);

}  // namespace engine
