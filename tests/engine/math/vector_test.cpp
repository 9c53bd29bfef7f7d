/*
 * Pins down the arithmetic and geometry of Vector3, with matching checks for Vector2. EXPECT_EQ on
 * two vectors goes through their own operator==, which forgives tiny differences, so those
 * expectations can be written in round decimals. The equality test fixes how wide that margin is,
 * and the other tests lean on it. Comparisons of single floats get no such margin and are exact or
 * carry their own tolerance.
 */
#include <gtest/gtest.h>

#include "math_printers.h"
#include "platform/math.h"

namespace {

TEST(Vector3Cross, IsLeftHanded) {
  // With x right, y up and z forward, (0,1,0) x (0,0,1) = (1,0,0). Swapping the operands flips the
  // sign, as the next line shows.
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::up()), Vector3::left());
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3Equality, AllowsASquaredDistanceBelowTenToTheMinusTen) {
  const Vector3 a{1, 2, 3};
  // The squared gap is 0.81e-10, just under the limit of 1e-10; 1.1e-5 squares to 1.21e-10 and is
  // over it.
  EXPECT_TRUE(a == (a + Vector3{0.9e-5f, 0, 0}));
  EXPECT_FALSE(a == (a + Vector3{1.1e-5f, 0, 0}));
  EXPECT_TRUE(a != (a + Vector3{0, 0, 1e-3f}));
  EXPECT_TRUE((Vector2{1, 2}) == (Vector2{1, 2 + 0.9e-5f}));
  EXPECT_FALSE((Vector2{1, 2}) == (Vector2{1, 2 + 1.1e-5f}));
}

TEST(Vector3Normalize, TinyVectorsBecomeZero) {
  // A length of 1e-5 still counts as zero, while 2e-5 is already scaled up to a unit vector.
  EXPECT_EQ((Vector3{1e-5f, 0, 0}).normalized(), Vector3::zero());
  EXPECT_EQ((Vector3{2e-5f, 0, 0}).normalized(), Vector3::right());
  EXPECT_EQ((Vector3{0, 3, 4}).normalized(), (Vector3{0, 0.6f, 0.8f}));
  Vector3 v{0, -5, 0};
  // Normalize changes the vector in place, whereas normalized() returns the result.
  v.Normalize();
  EXPECT_EQ(v, Vector3::down());
  EXPECT_EQ((Vector2{1e-5f, 0}).normalized(), Vector2::zero());
  EXPECT_EQ((Vector2{3, 4}).normalized(), (Vector2{0.6f, 0.8f}));
}

TEST(Vector3Lerp, ClampsTOnlyWhenAsked) {
  const Vector3 a{0, 0, 0}, b{2, 4, 6};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{1, 2, 3}));
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), (Vector3{4, 8, 12}));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), (Vector2{2, 4}));
}

TEST(Vector3MoveTowards, StepsAlongTheLineAndStopsAtTheTarget) {
  const Vector3 start{0, 0, 0}, target{3, 4, 0};
  // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0).
  EXPECT_EQ(Vector3::MoveTowards(start, target, 1.0f), (Vector3{0.6f, 0.8f, 0}));
  EXPECT_EQ(Vector3::MoveTowards(start, target, 5.0f), target);
  EXPECT_EQ(Vector3::MoveTowards(start, target, 50.0f), target);
  // Start and target coincide, so there is no direction to step along and a division by the
  // distance would give NaN.
  EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
}

TEST(Vector3ClampMagnitude, ShortensOnlyLongVectors) {
  // Length 5 cut to 2.5 halves each component.
  EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), (Vector3{1.5f, 2, 0}));
  EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 6.0f), (Vector3{3, 4, 0}));
}

TEST(Vector3Project, OntoALineAndAPlane) {
  const Vector3 v{1, 3, 5};
  // The length of the second vector must not matter: 6 / 4 * 2 = 3, the same as for a unit axis.
  EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), (Vector3{0, 3, 0}));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(v, {0, 7, 0}), (Vector3{1, 0, 5}));
  // A zero normal defines no plane, so nothing is taken away and v returns whole, in keeping with
  // the zero projection above.
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
}

TEST(Vector3Angle, IsUnsignedDegrees) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left() * 3.0f), 180.0f);
  EXPECT_NEAR(Vector3::Angle({1, 1, 0}, {5, 0, 0}), 45.0f, 1e-4f);
  // A zero vector has no direction; the angle is defined as 0 instead of the NaN a division by its
  // length would give.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  EXPECT_EQ(Vector3::Angle(Vector3::up(), Vector3::up()), 0.0f);
}

TEST(Vector3ComponentWise, ScaleMinMaxAndIndex) {
  const Vector3 a{1, -2, 3}, b{-4, 5, 6};
  EXPECT_EQ(Vector3::Scale(a, b), (Vector3{-4, -10, 18}));
  EXPECT_EQ(Vector3::Min(a, b), (Vector3{-4, -2, 3}));
  EXPECT_EQ(Vector3::Max(a, b), (Vector3{1, 5, 6}));
  Vector3 c = a;
  c[0] = 7;
  c[2] += 1;
  EXPECT_EQ(c, (Vector3{7, -2, 4}));
  // Writing through the index of the copy c leaves a as it was.
  EXPECT_EQ(a[1], -2.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
  EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11.0f);
}

TEST(Vector3Operators, ArithmeticAndCompoundAgree) {
  Vector3 v{1, 2, 3};
  v += {1, 1, 1};
  v *= 2.0f;
  v -= {0, 2, 0};
  v /= 2.0f;
  // Traced: (2,3,4), doubled (4,6,8), less (0,2,0) is (4,4,8), halved (2,2,4).
  EXPECT_EQ(v, (Vector3{2, 2, 4}));
  EXPECT_EQ(-v, (Vector3{-2, -2, -4}));
  EXPECT_EQ(2.0f * v, v * 2.0f);
  EXPECT_EQ(v / 2.0f - Vector3::one(), (Vector3{0, 0, 1}));
  Vector2 w{1, 2};
  w += {1, 1};
  w *= 3.0f;
  // w is (2,3) after the addition and (6,9) after scaling, so taking one off gives (5,8).
  EXPECT_EQ(w - Vector2::one(), (Vector2{5, 8}));
  EXPECT_EQ(-w / 3.0f, (Vector2{-2, -3}));
}

}  // namespace
