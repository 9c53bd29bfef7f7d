/*
 * Pins the arithmetic of the box, ray and colour value types with literals small enough to check
 * by hand. A box is built from a centre and half-sizes, and its corners, growth and clamping are
 * all checked against that form. The ray and colour tests cover unit length, clamped blending and
 * alpha.
 */
#include <gtest/gtest.h>

#include "math_printers.h"
#include "platform/math.h"

namespace {

TEST(Bounds, CornersAndSize) {
  // The second triple is half the size: on X, centre 1 and extent 0.5 span 0.5 to 1.5.
  const Bounds box{{1, 2, 3}, {0.5f, 1, 2}};
  EXPECT_EQ(box.size(), (Vector3{1, 2, 4}));
  EXPECT_EQ(box.min(), (Vector3{0.5f, 1, 1}));
  EXPECT_EQ(box.max(), (Vector3{1.5f, 3, 5}));
  const Bounds rebuilt = Bounds::FromMinMax(box.min(), box.max());
  EXPECT_EQ(rebuilt.center, box.center);
  EXPECT_EQ(rebuilt.extents, box.extents);
}

TEST(Bounds, ContainsIncludesTheFaces) {
  const Bounds box{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(box.Contains({0, 0, 0}));
  EXPECT_TRUE(box.Contains({1, -1, 1}));
  EXPECT_FALSE(box.Contains({1.001f, 0, 0}));
  EXPECT_FALSE(box.Contains({0, 0, -1.001f}));
}

TEST(Bounds, EncapsulateGrowsOnlyWhereNeeded) {
  Bounds box{{0, 0, 0}, {1, 1, 1}};
  box.Encapsulate(Vector3{3, 0, 0});
  EXPECT_EQ(box.min(), (Vector3{-1, -1, -1}));
  EXPECT_EQ(box.max(), (Vector3{3, 1, 1}));
  box.Encapsulate(Vector3{0, 0, 0});
  EXPECT_EQ(box.max(), (Vector3{3, 1, 1}));
  // This box spans 4.5 to 5.5 on Y and lies inside on X and Z, so the maximum Y alone moves.
  box.Encapsulate(Bounds{{0, 5, 0}, {0.5f, 0.5f, 0.5f}});
  EXPECT_EQ(box.min(), (Vector3{-1, -1, -1}));
  EXPECT_EQ(box.max(), (Vector3{3, 5.5f, 1}));
}

TEST(Bounds, ClosestPointClampsOutsidePoints) {
  const Bounds box{{0, 0, 0}, {1, 2, 3}};
  EXPECT_EQ(box.ClosestPoint({0.5f, -1, 2}), (Vector3{0.5f, -1, 2}));
  EXPECT_EQ(box.ClosestPoint({5, 0, -10}), (Vector3{1, 0, -3}));
  EXPECT_EQ(box.ClosestPoint({-5, 5, 5}), (Vector3{-1, 2, 3}));
}

TEST(Ray, NormalisesItsDirection) {
  const Ray ray({1, 0, 0}, {0, 0, 10});
  EXPECT_EQ(ray.direction, Vector3::forward());
  // Distance is in world units because the direction was scaled to length 1; unscaled, 2.5 would
  // land at Z 25.
  EXPECT_EQ(ray.GetPoint(2.5f), (Vector3{1, 0, 2.5f}));
  EXPECT_EQ(Ray({}, Vector3::zero()).direction, Vector3::zero());
}

TEST(Color, LerpScaleAndExactEquality) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::Lerp(Color::red(), Color::clear(), 2.0f), Color::clear());
  EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), -1.0f), Color::red());
  EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ((Color{0.2f, 0.4f, 0.6f}).a, 1.0f);
  EXPECT_FALSE(Color::green() == (Color{0, 1, 0, 0.9999999f}));
}

}  // namespace
