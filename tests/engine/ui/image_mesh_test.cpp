/*
 * Checks the vertices and triangles AddImage appends for filled and sliced images, without drawing
 * anything. The fill tests take their shape from Filled and reduce the resulting draw list to one
 * number with Area or to one rectangle with Bounds. Their expected values follow from its 400
 * pixel square, which spans (100, 200) to (500, 600) around the centre (300, 400), with y growing
 * upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image_mesh.h"
#include "ui_world.h"

namespace {

using engine::ImageShape;
using engine::UiDrawList;

float Area(const UiDrawList& list) {
  float area = 0.0f;
  // Writing the test as i + 2 < size keeps an empty list from wrapping around, as size - 2 would
  // on an unsigned type.
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const auto& a = list.vertices[list.indices[i]];
    const auto& b = list.vertices[list.indices[i + 1]];
    const auto& c = list.vertices[list.indices[i + 2]];
    // Half the cross product of two edges is the triangle's area; the absolute value makes the
    // winding irrelevant. Overlapping triangles count twice, so a correct total also speaks
    // against overlap.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Rect Bounds(const UiDrawList& list) {
  // The starting values are inside out so that the first vertex replaces them all. An empty list
  // would return a negative size, so there must be at least one vertex.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : list.vertices) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

ImageShape Filled(FillMethod method, FillOrigin origin, float amount, bool clockwise = true) {
  ImageShape s;
  s.rect = {100, 200, 400, 400};
  // Two corners rather than a corner and a size: u runs from 0.25 at the left to 0.5 at the right,
  // v from 0.75 at the bottom to 0.5 at the top.
  s.uv = {0.25f, 0.75f, 0.5f, 0.5f};  // a quarter of an atlas
  s.type = ImageType::Filled;
  s.fill_method = method;
  s.fill_origin = origin;
  s.fill_amount = amount;
  s.clockwise = clockwise;
  return s;
}

// An amount of 0.3 uncovers 0.3 * 400 = 120 pixels. From the right edge that starts at 500 - 120 =
// 380, from the top edge at 600 - 120 = 480.
TEST(LinearFill, UncoversItsShareFromTheOriginEdge) {
  const struct {
    FillMethod method;
    FillOrigin origin;
    Rect covered;
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {100, 200, 120, 400}},
      {FillMethod::Horizontal, FillOrigin::Bottom, {100, 200, 120, 400}},  // reads as the left edge
      {FillMethod::Horizontal, FillOrigin::Right, {380, 200, 120, 400}},
      {FillMethod::Vertical, FillOrigin::Bottom, {100, 200, 400, 120}},
      {FillMethod::Vertical, FillOrigin::Top, {100, 480, 400, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + static_cast<int>(c.origin));
    UiDrawList list;
    engine::AddImage(list, Filled(c.method, c.origin, 0.3f));
    ui_test::ExpectRect(Bounds(list), c.covered);
  }
}

TEST(LinearFill, CutsTheSpriteRatherThanSquashingIt) {
  UiDrawList list;
  engine::AddImage(list, Filled(FillMethod::Horizontal, FillOrigin::Left, 0.3f));
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(list.vertices[0].u, 0.25f);
  // The u range is cut in the same proportion as the width: 0.25 + 0.3 * (0.5 - 0.25) = 0.325.
  // Squashing would put 0.5 here.
  EXPECT_FLOAT_EQ(list.vertices[1].u, 0.25f + 0.3f * 0.25f);
  EXPECT_FLOAT_EQ(list.vertices[0].v, 0.75f) << "bottom edge: the sprite's last row";
  EXPECT_FLOAT_EQ(list.vertices[2].v, 0.5f);
}

TEST(RadialFill, SweepsFromItsOriginAroundTheCentre) {
  const float full = 400.0f * 400.0f;
  // The amount is a share of the angle, which equals the share of the area only at multiples of an
  // eighth of a turn in a square. At 0.125 the sweep is one triangle of 200 * 200 / 2 = 20000, an
  // eighth of 160000.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    UiDrawList list;
    engine::AddImage(list, Filled(FillMethod::Radial360, FillOrigin::Bottom, amount));
    EXPECT_NEAR(Area(list), full * amount, 1.0f) << amount;
  }
  UiDrawList none;
  engine::AddImage(none, Filled(FillMethod::Radial360, FillOrigin::Bottom, 0.0f));
  EXPECT_TRUE(none.indices.empty());
}

TEST(RadialFill, ClockwiseFromTheBottomCoversTheLowerLeftFirst) {
  // A quarter turn covers exactly one 200 pixel quadrant. Clockwise from the bottom goes towards
  // the left, clockwise from the top towards the right.
  const struct {
    FillOrigin origin;
    bool clockwise;
    Rect quadrant;
  } cases[] = {
      {FillOrigin::Bottom, true, {100, 200, 200, 200}},
      {FillOrigin::Bottom, false, {300, 200, 200, 200}},
      {FillOrigin::Top, true, {300, 400, 200, 200}},
      {FillOrigin::Right, false, {300, 400, 200, 200}},
      {FillOrigin::Left, true, {100, 400, 200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.origin) * 10 + c.clockwise);
    UiDrawList list;
    engine::AddImage(list, Filled(FillMethod::Radial360, c.origin, 0.25f, c.clockwise));
    ui_test::ExpectRect(Bounds(list), c.quadrant, 1e-2f);
  }
}

TEST(RadialFill, EndsOnTheRayOfItsAmount) {
  UiDrawList list;
  engine::AddImage(list, Filled(FillMethod::Radial360, FillOrigin::Right, 1.0f / 12.0f, false));  // 30°
  // The last vertex is taken as the end of the sweep. The 30° ray from (300, 400) meets the right
  // edge at x = 500, y = 400 + 200 * tan 30°, about 515.5.
  const auto& last = list.vertices.back();
  EXPECT_NEAR(std::atan2(last.y - 400.0f, last.x - 300.0f) * 180.0f / 3.14159265f, 30.0f, 1e-3f);
  EXPECT_NEAR(last.x, 500.0f, 1e-3f) << "on the right edge";
  EXPECT_NEAR(last.u, 0.5f, 1e-5f) << "texture follows the position";
}

TEST(SlicedImage, KeepsItsBordersAndShrinksThemWhenTooSmall) {
  ImageShape s;
  s.type = ImageType::Sliced;
  s.rect = {0, 0, 300, 100};
  s.border = {20, 20, 20, 20};
  s.uv_border = {0.1f, 0.1f, 0.1f, 0.1f};
  UiDrawList list;
  engine::AddImage(list, s);
  // The quads share no vertices: 3 columns * 3 rows * 4 corners = 36.
  ASSERT_EQ(list.vertices.size(), 36u) << "nine quads";
  EXPECT_FLOAT_EQ(list.vertices[1].x, 20.0f) << "the corner keeps its width";
  EXPECT_FLOAT_EQ(list.vertices[1].u, 0.1f);
  EXPECT_NEAR(Area(list), 300.0f * 100.0f, 1e-2f);

  // Borders of 20 + 20 do not fit into 30, so both shrink by 30 / 40 to 15. Nothing is left for
  // the middle column, which leaves 2 * 3 quads, or 24 vertices.
  s.rect = {0, 0, 30, 100};
  // AddImage appends, so the first image has to go before the vertices are counted again.
  list.Clear();
  engine::AddImage(list, s);
  EXPECT_EQ(list.vertices.size(), 24u) << "the middle column has gone";
  EXPECT_FLOAT_EQ(list.vertices[1].x, 15.0f);
}

}  // namespace
