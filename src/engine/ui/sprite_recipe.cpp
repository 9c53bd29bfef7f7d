/*
 * Checks the sprites document and turns it into recipes the painter can use without further
 * parsing. ReadSpriteRecipes hands each entry to ReadRecipe, which calls ReadShape for each shape,
 * while a Reader supplies the typed checks. The place text grows on the way down, so a fault can
 * be reported as "sprites.coin.shapes[1].radius". The first fault throws, so no partial list is
 * returned. Stars become polygons and repeats become separate turned shapes here, which keeps both
 * out of the painter.
 */
#include "engine/ui/sprite_recipe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"
#include "engine/ui/color_text.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kMaxSpriteSide = 1024;

// Typed access to JSON values for one file. A value that fails its check throws, so callers use
// what they get back without testing it.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Never returns, which the checks count on: Need, for one, dereferences its iterator right after
  // the test.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place, what);
  }

  void OnlyKeys(const json& object, const std::string& place, std::initializer_list<const char*> keys) const {
    if (!object.is_object()) Fail(place, "expected an object");
    RequireKnownKeys(object, keys, file_, place);
  }

  // The reference points into the document, so it is valid while the document lives unchanged. The
  // caller makes sure beforehand that it has an object.
  const json& Need(const json& object, const std::string& place, const char* key) const {
    const auto it = object.find(key);
    if (it == object.end()) Fail(place, std::string("missing \"") + key + "\"");
    return *it;
  }

  float Number(const json& value, const std::string& place) const {
    if (!value.is_number()) Fail(place, "expected a number");
    return value.get<float>();
  }
  float Positive(const json& value, const std::string& place) const {
    const float n = Number(value, place);
    // Negated rather than written as n <= 0, so that NaN fails too. NonNegative and the rect's
    // size test do the same.
    if (!(n > 0.0f)) Fail(place, "must be greater than 0");
    return n;
  }
  float NonNegative(const json& value, const std::string& place) const {
    const float n = Number(value, place);
    if (!(n >= 0.0f)) Fail(place, "must not be negative");
    return n;
  }
  // The place is that of the enclosing object; the key is appended here. A missing key gives the
  // fallback unchecked, but a present one must be a number.
  float Optional(const json& object, const std::string& place, const char* key, float fallback,
                 bool non_negative) const {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    return non_negative ? NonNegative(*it, place + "." + key) : Number(*it, place + "." + key);
  }

  Vector2 Point(const json& value, const std::string& place) const {
    if (!value.is_array() || value.size() != 2) Fail(place, "expected [x, y]");
    return {Number(value[0], place + "[0]"), Number(value[1], place + "[1]")};
  }

  Color ColorOf(const json& value, const std::string& place) const {
    if (!value.is_string()) Fail(place, "expected a colour such as \"#RRGGBB\" or \"white\"");
    std::optional<Color> color = ParseColor(value.get<std::string>());
    if (!color) Fail(place, "not a colour: '" + value.get<std::string>() + "'");
    return *color;
  }

 private:
  // A reference, so the file name must outlive the Reader.
  const std::string& file_;
};

// Counter-clockwise with y pointing up: (3, 0) turned 90 degrees about the origin becomes (0, 3).
Vector2 Turned(Vector2 p, Vector2 about, float degrees) {
  const float a = degrees * Math::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const Vector2 d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

// Turns the fields of all kinds without looking at the kind, since ShapeDistance reads just those
// its kind uses. A new field that holds a position or an angle must be added here, or repeated
// copies would keep it unturned. Sizes and widths don't change under a turn. The shape is taken by
// value, so the caller's stays as it was for the next copy.
SpriteShape TurnedShape(SpriteShape shape, Vector2 about, float degrees) {
  shape.center = Turned(shape.center, about, degrees);
  shape.from = Turned(shape.from, about, degrees);
  shape.to = Turned(shape.to, about, degrees);
  for (Vector2& p : shape.points) p = Turned(p, about, degrees);
  shape.rotation += degrees;
  shape.start_degrees += degrees;
  shape.end_degrees += degrees;
  return shape;
}

// Alternates outer and inner points, 180 / tips degrees apart. Five tips give ten points: outer at
// 90, inner at 126, outer at 162 and so on, all shifted by rotate.
std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int tips, float rotate) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    // The first tip points up.
    const float a = (90.0f + rotate + 180.0f * static_cast<float>(i) / static_cast<float>(tips)) * Math::Deg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
  }
  return points;
}

// Reads one shape, without its copies. The type comes first because it decides which other keys
// are allowed.
SpriteShape ReadShape(const Reader& in, const json& j, const std::string& place) {
  if (!j.is_object()) in.Fail(place, "expected an object");
  const json& type_value = in.Need(j, place, "type");
  if (!type_value.is_string()) in.Fail(place + ".type", "expected a shape type");
  const std::string type = type_value.get<std::string>();
  SpriteShape s;
  auto at = [&](const char* key) { return place + "." + key; };
  // "repeat" and "around" are accepted here but read by ReadRecipe, since they turn one shape into
  // several.
  const auto common = {"type", "stroke", "color", "cut", "repeat", "around"};
  // Joins the type's own keys to the common ones and refuses the rest, so a misspelt or misplaced
  // key, such as "width" on a circle, is an error rather than ignored.
  auto keys = [&](std::initializer_list<std::string_view> own) {
    std::vector<std::string_view> all(common.begin(), common.end());
    all.insert(all.end(), own.begin(), own.end());
    for (const auto& [key, value] : j.items()) {
      if (std::find(all.begin(), all.end(), key) == all.end()) in.Fail(place + "." + key, "unknown key");
    }
  };
  if (type == "circle") {
    keys({"center", "radius"});
    s.kind = ShapeKind::Circle;
    s.center = in.Point(in.Need(j, place, "center"), at("center"));
    s.radius = in.Positive(in.Need(j, place, "radius"), at("radius"));
  } else if (type == "rect") {
    keys({"center", "size", "radius", "rotate"});
    s.kind = ShapeKind::Box;
    s.center = in.Point(in.Need(j, place, "center"), at("center"));
    const Vector2 size = in.Point(in.Need(j, place, "size"), at("size"));
    if (!(size.x > 0.0f && size.y > 0.0f)) in.Fail(at("size"), "must be greater than 0");
    s.half_size = size * 0.5f;
    // A corner radius that is too large is reduced, not refused: size [12, 6] with radius 5 gives
    // 3. BoxDistance needs this, as its inner core would otherwise have a negative size.
    s.radius = std::min(in.Optional(j, place, "radius", 0.0f, true), std::min(s.half_size.x, s.half_size.y));
    s.rotation = in.Optional(j, place, "rotate", 0.0f, false);
  } else if (type == "segment") {
    keys({"from", "to", "width"});
    s.kind = ShapeKind::Segment;
    s.from = in.Point(in.Need(j, place, "from"), at("from"));
    s.to = in.Point(in.Need(j, place, "to"), at("to"));
    s.width = in.Positive(in.Need(j, place, "width"), at("width"));
  } else if (type == "polygon") {
    keys({"points"});
    s.kind = ShapeKind::Polygon;
    const json& points = in.Need(j, place, "points");
    if (!points.is_array() || points.size() < 3) in.Fail(at("points"), "expected at least three [x, y] points");
    for (std::size_t i = 0; i < points.size(); ++i)
      s.points.push_back(in.Point(points[i], at("points") + "[" + std::to_string(i) + "]"));
  } else if (type == "star") {
    keys({"center", "radius", "inner", "points", "rotate"});
    s.kind = ShapeKind::Polygon;
    // For a star, "points" is the number of tips, not a list as for a polygon.
    const json& tips = in.Need(j, place, "points");
    if (!tips.is_number_integer() || tips.get<int>() < 3) in.Fail(at("points"), "expected a whole number from 3");
    const float outer = in.Positive(in.Need(j, place, "radius"), at("radius"));
    const float inner = in.Positive(in.Need(j, place, "inner"), at("inner"));
    s.points = StarPoints(in.Point(in.Need(j, place, "center"), at("center")), outer, inner, tips.get<int>(),
                          in.Optional(j, place, "rotate", 0.0f, false));
  } else if (type == "arc") {
    keys({"center", "radius", "width", "from", "to"});
    s.kind = ShapeKind::Arc;
    s.center = in.Point(in.Need(j, place, "center"), at("center"));
    s.radius = in.Positive(in.Need(j, place, "radius"), at("radius"));
    s.width = in.Positive(in.Need(j, place, "width"), at("width"));
    s.start_degrees = in.Number(in.Need(j, place, "from"), at("from"));
    s.end_degrees = in.Number(in.Need(j, place, "to"), at("to"));
    // An arc that crosses zero is written past 360: from 300 to 420, not to 60. ArcDistance shifts
    // its angle to start at "from", so a pixel at 30 degrees is compared as 390 and lies on the
    // arc.
    if (!(s.end_degrees > s.start_degrees)) in.Fail(at("to"), "must be greater than \"from\"");
  } else {
    in.Fail(at("type"), "unknown shape type '" + type + "' (circle, rect, segment, polygon, star, arc)");
  }
  // Zero, given or by default, means a filled shape.
  s.stroke = in.Optional(j, place, "stroke", 0.0f, true);
  if (j.contains("color")) s.color = in.ColorOf(j["color"], at("color"));
  if (j.contains("cut")) {
    if (!j["cut"].is_boolean()) in.Fail(at("cut"), "expected true or false");
    s.cut = j["cut"].get<bool>();
  }
  return s;
}

// A single number stands for all four sides. The order left, bottom, right, top lands in x, y, z,
// w, which ReadRecipe relies on when it adds opposite sides.
Vector4 ReadBorder(const Reader& in, const json& value, const std::string& place) {
  if (value.is_number()) {
    const float b = in.NonNegative(value, place);
    return {b, b, b, b};
  }
  if (!value.is_array() || value.size() != 4) in.Fail(place, "expected a number or [left, bottom, right, top]");
  return {in.NonNegative(value[0], place + "[0]"), in.NonNegative(value[1], place + "[1]"),
          in.NonNegative(value[2], place + "[2]"), in.NonNegative(value[3], place + "[3]")};
}

SpriteRecipe ReadRecipe(const Reader& in, const std::string& name, const json& j, const std::string& place) {
  in.OnlyKeys(j, place, {"size", "border", "shapes"});
  SpriteRecipe recipe;
  recipe.name = name;
  const json& size = in.Need(j, place, "size");
  // A size written as 20.0 is refused, because the parser holds it as a floating-point number.
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
    in.Fail(place + ".size", "expected [width, height] in whole pixels");
  recipe.width = size[0].get<int>();
  recipe.height = size[1].get<int>();
  if (recipe.width < 1 || recipe.height < 1 || recipe.width > kMaxSpriteSide || recipe.height > kMaxSpriteSide)
    in.Fail(place + ".size", "each side must be from 1 to " + std::to_string(kMaxSpriteSide) + " pixels");
  if (j.contains("border")) recipe.border = ReadBorder(in, j["border"], place + ".border");
  // Opposite borders may meet but not overlap: at width 20, 10 and 10 pass, 11 and 10 fail.
  if (recipe.border.x + recipe.border.z > static_cast<float>(recipe.width) ||
      recipe.border.y + recipe.border.w > static_cast<float>(recipe.height))
    in.Fail(place + ".border", "wider than the sprite");

  const json& shapes = in.Need(j, place, "shapes");
  if (!shapes.is_array() || shapes.empty()) in.Fail(place + ".shapes", "expected a non-empty array");
  // The point copies turn about when "around" is missing.
  const Vector2 middle{static_cast<float>(recipe.width) * 0.5f, static_cast<float>(recipe.height) * 0.5f};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::string at = place + ".shapes[" + std::to_string(i) + "]";
    const SpriteShape shape = ReadShape(in, shapes[i], at);
    int copies = 1;
    if (shapes[i].contains("repeat")) {
      const json& repeat = shapes[i]["repeat"];
      if (!repeat.is_number_integer() || repeat.get<int>() < 1 || repeat.get<int>() > 64)
        in.Fail(at + ".repeat", "expected a whole number from 1 to 64");
      copies = repeat.get<int>();
    }
    const Vector2 around = shapes[i].contains("around") ? in.Point(shapes[i]["around"], at + ".around") : middle;
    // Copies are spread over a full circle, the first one unturned. In a 20 × 20 sprite, a circle
    // at (10, 15) with repeat 3 is also placed near (5.67, 7.5) and (14.33, 7.5). They go in one
    // after another, so a later shape paints over, or cuts, all of them.
    for (int k = 0; k < copies; ++k)
      recipe.shapes.push_back(TurnedShape(shape, around, 360.0f * static_cast<float>(k) / static_cast<float>(copies)));
  }
  return recipe;
}

}  // namespace

std::vector<SpriteRecipe> ReadSpriteRecipes(const json& document, const std::string& file) {
  const Reader in(file);
  // The empty place stands for the top level of the document.
  in.OnlyKeys(document, "", {"sprites"});
  const json& sprites = in.Need(document, "", "sprites");
  if (!sprites.is_object() || sprites.empty()) in.Fail("sprites", "expected an object of named sprites");
  std::vector<SpriteRecipe> recipes;
  for (const auto& [name, recipe] : sprites.items()) recipes.push_back(ReadRecipe(in, name, recipe, "sprites." + name));
  return recipes;
}

}  // namespace engine
