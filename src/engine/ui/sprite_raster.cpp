/*
 * Computes a sprite's pixels on the CPU from signed distances. PaintSprite walks the pixel centres
 * and asks ShapeDistance about each shape in recipe order, which picks the helper for the kind and
 * applies the stroke. Nothing is kept between calls, so several sprites can be painted at once.
 */
#include "engine/ui/sprite_raster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Projects p onto the line and clamps to the ends. From (0, 0) to (10, 0), the point (13, 4)
// clamps to the far end and is 5 away. A segment of zero length counts as the point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float len2 = Vector2::Dot(ba, ba);
  const float h = len2 > 0.0f ? Math::Clamp01(Vector2::Dot(pa, ba) / len2) : 0.0f;
  return Length(pa - ba * h);
}

// Turns p back into the box's own axes, then measures to a core shrunk by the corner radius. With
// half size (6, 3) and radius 2, a point 8 to the right gives q = (4, -1) and 4 - 2 = 2. The
// radius must not exceed the smaller half side.
float BoxDistance(const SpriteShape& s, Vector2 p) {
  const float a = -s.rotation * Math::Deg2Rad;
  const Vector2 d = p - s.center;
  const Vector2 q{std::fabs(d.x * std::cos(a) - d.y * std::sin(a)) - s.half_size.x + s.radius,
                  std::fabs(d.x * std::sin(a) + d.y * std::cos(a)) - s.half_size.y + s.radius};
  const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - s.radius;
}

// Exact for any simple polygon: nearest edge, signed by the crossing count.
float PolygonDistance(const std::vector<Vector2>& v, Vector2 p) {
  float nearest = Math::Infinity;
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    nearest = std::min(nearest, SegmentDistance(p, v[j], v[i]));
    // The two comparisons differ only when the edge's ends have different y, so the division below
    // never meets zero, and a vertex level with p isn't counted twice.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -nearest : nearest;
}

float ArcDistance(const SpriteShape& s, Vector2 p) {
  const Vector2 d = p - s.center;
  float angle = std::atan2(d.y, d.x) * Math::Rad2Deg;
  // Into [start, start + 360).
  angle = s.start_degrees + Math::Repeat(angle - s.start_degrees, 360.0f);
  const float half = s.width * 0.5f;
  // Within the sweep the ring itself is nearest; past it, the nearer end point gives a round cap.
  // From 20 to 200, a raw angle of -170 becomes 190 and is on the arc, while -90 becomes 270 and
  // is not. A sweep of 360 or more is a full ring.
  if (angle <= s.end_degrees) return std::fabs(Length(d) - s.radius) - half;
  auto end_point = [&](float degrees) {
    const float r = degrees * Math::Deg2Rad;
    return Vector2{s.center.x + s.radius * std::cos(r), s.center.y + s.radius * std::sin(r)};
  };
  return std::min(Length(p - end_point(s.start_degrees)), Length(p - end_point(s.end_degrees))) - half;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); }

}  // namespace

float ShapeDistance(const SpriteShape& s, Vector2 p) {
  float d = 0.0f;
  switch (s.kind) {
    case ShapeKind::Circle: d = Length(p - s.center) - s.radius; break;
    case ShapeKind::Box: d = BoxDistance(s, p); break;
    case ShapeKind::Segment: d = SegmentDistance(p, s.from, s.to) - s.width * 0.5f; break;
    case ShapeKind::Polygon: d = PolygonDistance(s.points, p); break;
    case ShapeKind::Arc: d = ArcDistance(s, p); break;
  }
  // The outline is centred on the edge: radius 40 with stroke 6 fills from 37 to 43.
  return s.stroke > 0.0f ? std::fabs(d) - s.stroke * 0.5f : d;
}

std::vector<std::uint8_t> PaintSprite(const SpriteRecipe& recipe) {
  const std::size_t count = static_cast<std::size_t>(recipe.width) * recipe.height;
  std::vector<std::uint8_t> rgba(count * 4);
  for (int row = 0; row < recipe.height; ++row) {
    for (int col = 0; col < recipe.width; ++col) {
      // Rows count down while y counts up: at height 20, row 0 samples y = 19.5 and row 19 samples
      // 0.5.
      const Vector2 p{static_cast<float>(col) + 0.5f, static_cast<float>(recipe.height - row) - 0.5f};
      Color c{1.0f, 1.0f, 1.0f, 0.0f};
      for (const SpriteShape& shape : recipe.shapes) {
        // A centre on the edge gets 0.5; half a pixel inside gives 1, half a pixel outside 0.
        const float coverage = Math::Clamp01(0.5f - ShapeDistance(shape, p));
        if (coverage <= 0.0f) continue;
        if (shape.cut) {
          // Scales alpha and keeps the colour. Shapes later in the list can paint over the hole
          // again.
          c.a *= 1.0f - coverage;
          continue;
        }
        const float a = shape.color.a * coverage;
        // Opaque red at coverage 0.5 over an empty pixel gives alpha 0.5 and pure red, as the
        // white beneath has no weight; over opaque blue it gives alpha 1 and an even mix.
        const float out = a + c.a * (1.0f - a);
        // Straight alpha: a colour weighted by how much of each layer shows.
        c.r = (shape.color.r * a + c.r * c.a * (1.0f - a)) / out;
        c.g = (shape.color.g * a + c.g * c.a * (1.0f - a)) / out;
        c.b = (shape.color.b * a + c.b * c.a * (1.0f - a)) / out;
        c.a = out;
      }
      std::uint8_t* px = rgba.data() + (static_cast<std::size_t>(row) * recipe.width + col) * 4;
      px[0] = Byte(c.r), px[1] = Byte(c.g), px[2] = Byte(c.b), px[3] = Byte(c.a);
    }
  }
  return rgba;
}

}  // namespace engine
