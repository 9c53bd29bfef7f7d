/*
 * Pins the rotation conventions that other code relies on: which way a positive angle turns, the
 * order in which products and Euler angles apply, and the ranges in which angles are read back.
 * Results are checked by turning known vectors, or by measuring the angle between two rotations,
 * because a quaternion and its negation describe the same turn. Degenerate input, such as zero
 * vectors, opposite directions and vertical pitch, has an agreed result in each group of tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math_printers.h"
#include "platform/math.h"

namespace {

// Width in degrees of the band just below zero in which a reading stays slightly negative.
// Readings therefore run from -kSlack up to, but not including, 360 - kSlack.
constexpr float kSlack = 0.0057296f;

::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) {
  // Comparing by angle accepts either sign of the four components, which an element-wise check
  // would reject.
  const float angle = Quaternion::Angle(a, b);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << angle << " degrees apart: (" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
         << ") and (" << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// Angles read back compare modulo a full turn.
::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    // DeltaAngle takes the shorter way round, so 359.9995 and 0 count as 0.0005 apart and not as
    // nearly a full turn.
    if (std::fabs(Math::DeltaAngle(actual[i], expected[i])) > tolerance) {
      return ::testing::AssertionFailure() << "read (" << actual.x << ", " << actual.y << ", "
                                           << actual.z << "), expected (" << expected.x << ", "
                                           << expected.y << ", " << expected.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

struct TurnCase {
  Vector3 axis;
  float degrees;
  Vector3 input;
  Vector3 expected;
};

TEST(QuaternionAxes, PositiveAnglesTurnClockwiseSeenFromTheAxisTip) {
  const TurnCase cases[] = {
      {Vector3::up(), 90, Vector3::forward(), Vector3::right()},      // turn right
      {Vector3::up(), -90, Vector3::forward(), Vector3::left()},
      {Vector3::right(), 90, Vector3::forward(), Vector3::down()},    // nose down
      {Vector3::right(), 90, Vector3::up(), Vector3::forward()},
      {Vector3::forward(), 90, Vector3::right(), Vector3::up()},
      {Vector3::up() * 5.0f, 180, Vector3::forward(), Vector3::back()},  // axis length ignored
  };
  for (const TurnCase& c : cases) {
    EXPECT_EQ(Quaternion::AngleAxis(c.degrees, c.axis) * c.input, c.expected)
        << c.degrees << " about (" << c.axis.x << ", " << c.axis.y << ", " << c.axis.z << ")";
  }
  // A zero axis names no direction to turn about, so the result is no turn at all, whatever the
  // angle.
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionProduct, RightFactorTurnsAboutOwnAxesLeftAboutWorldAxes) {
  const Quaternion facingRight = Quaternion::AngleAxis(90, Vector3::up());
  const Quaternion pitchDown = Quaternion::AngleAxis(90, Vector3::right());
  // Own right axis now points along world back: pitching about it looks down.
  EXPECT_EQ((facingRight * pitchDown) * Vector3::forward(), Vector3::down());
  // About world X the forward (now +X) does not move.
  EXPECT_EQ((pitchDown * facingRight) * Vector3::forward(), Vector3::right());
  const Vector3 v{0.3f, -2, 5};
  // The right factor acts on the vector first. With forward as input, the pitch sends it down, and
  // the yaw about up then leaves it there, which is the first result above.
  EXPECT_EQ((facingRight * pitchDown) * v, facingRight * (pitchDown * v));
}

// Read as turns about fixed world axes, roll is applied first, then pitch, then yaw. The last
// case, with 300, -60 and 400, shows that angles outside one turn or below zero are accepted.
TEST(QuaternionEuler, IsYawTimesPitchTimesRoll) {
  const Vector3 cases[] = {{10, 20, 30}, {-45, 170, 80}, {90, 30, 20}, {300, -60, 400}};
  for (const Vector3& e : cases) {
    const Quaternion product = Quaternion::AngleAxis(e.y, Vector3::up()) *
                               Quaternion::AngleAxis(e.x, Vector3::right()) *
                               Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), product)) << e.x << ", " << e.y << ", " << e.z;
  }
  EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  EXPECT_EQ(Quaternion::Euler(30, 0, 0) * Vector3::forward(),
            (Vector3{0, -0.5f, std::sqrt(3.0f) / 2.0f}));  // positive X looks down
}

TEST(QuaternionEulerAngles, ReadsBackWhatWasSetInsideTheRange) {
  // Pitches stay within 80 degrees of level (300 is -60, 275 is -85 and so just short of
  // vertical), because at exactly 90 or 270 yaw and roll can no longer be told apart.
  const Vector3 cases[] = {{10, 20, 30}, {0, 0, 0}, {45, 200, 300}, {80, 10, 350},
                           {300, 45, 90}, {275, 359, 1}, {0, 180, 0}};
  for (const Vector3& e : cases) {
    EXPECT_TRUE(SameAngles(Quaternion::Euler(e).eulerAngles(), e));
  }
}

TEST(QuaternionEulerAngles, WrapsIntoTheReadingRange) {
  EXPECT_TRUE(SameAngles(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0}));
  // SameAngles forgives whole turns, so the raw number is checked as well: -30 has to read as 330.
  EXPECT_NEAR(Quaternion::Euler(-30, 0, 0).eulerAngles().x, 330.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Euler(0, -90, 0).eulerAngles().y, 270.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Euler(0, 0, -170).eulerAngles().z, 190.0f, 1e-3f);
  // Within the slack below 0 and below 360 an angle reads slightly negative.
  EXPECT_NEAR(Quaternion::Euler(0, -0.001f, 0).eulerAngles().y, -0.001f, 1e-4f);
  EXPECT_NEAR(Quaternion::Euler(0, 359.999f, 0).eulerAngles().y, -0.001f, 1e-4f);
  // This angle is 0.01 short of a full turn, outside the slack of about 0.0057, so it stays near
  // 360; 359.999 is 0.001 short and falls inside it.
  EXPECT_NEAR(Quaternion::Euler(0, 359.99f, 0).eulerAngles().y, 359.99f, 1e-3f);
  // A pitch beyond the vertical reads as the same rotation flipped round.
  EXPECT_TRUE(SameAngles(Quaternion::Euler(100, 0, 0).eulerAngles(), {80, 180, 180}));
}

TEST(QuaternionEulerAngles, EveryReadingIsInRangeAndRebuildsTheRotation) {
  // The steps give 16 pitches, 18 yaws and 11 rolls, 3168 rotations in all. None of the pitches is
  // exactly vertical; that case has its own test.
  for (float x = -180; x < 180; x += 23) {
    for (float y = -360; y < 360; y += 41) {
      for (float z = -180; z < 540; z += 67) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(e[i], -kSlack);
          EXPECT_LT(e[i], 360.0f - kSlack);
        }
        // Pitch covers half a turn, from straight up at 270 through level to straight down at 90.
        // Anything beyond is expressed by yaw and roll.
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << "pitch " << e.x;
        // The reading may differ from x, y and z, so the rotations are compared instead: a pitch
        // of 96 comes back as 84 with yaw and roll moved by half a turn.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << x << ", " << y << ", " << z;
      }
    }
  }
}

// At vertical pitch the yaw and roll axes line up, so just one combined angle can be recovered.
// Roll reads as 0 and yaw takes it all: looking down, 30 - 20 gives 10; looking up, 30 + 20 gives
// 50.
TEST(QuaternionEulerAngles, StraightUpOrDownPutsTheRollIntoTheYaw) {
  struct GimbalCase {
    Vector3 set;
    Vector3 read;
  };
  const GimbalCase cases[] = {
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},   // looking down, roll turns the other way
      {{-90, 30, 20}, {270, 50, 0}},  // looking up, roll adds to yaw
      {{270, 0, 45}, {270, 45, 0}},
  };
  for (const GimbalCase& c : cases) {
    const Quaternion q = Quaternion::Euler(c.set);
    EXPECT_TRUE(SameAngles(q.eulerAngles(), c.read, 0.01f));
    // The angles differ from those set, yet they must rebuild the same rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q));
  }
}

TEST(QuaternionEulerAngles, KeepsTheYawOfALookNearlyStraightDown) {
  // The pitch limit of the player's view.
  const Vector3 e = Quaternion::Euler(89.99f, 123, 0).eulerAngles();
  // The sine of 89.99 degrees is about 1.5e-8 below 1, too close for a float to tell from 1. Pitch
  // is therefore allowed a looser error than yaw, whose value must survive.
  EXPECT_NEAR(e.x, 89.99f, 0.03f);
  EXPECT_NEAR(e.y, 123.0f, 0.01f);
  EXPECT_NEAR(Math::DeltaAngle(e.z, 0), 0.0f, 0.01f);
}

TEST(QuaternionLookRotation, PointsForwardAndKeepsUpUp) {
  // No direction is vertical, since world up would then say nothing about roll. The lengths vary
  // because the input need not be a unit vector.
  const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}, {0, 0.2f, -7}};
  for (const Vector3& d : directions) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_EQ(q * Vector3::forward(), d.normalized());
    // A right axis at a right angle to world up means no roll, and the next check rules out the
    // upside-down solution that would also pass this one.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-6f);  // level
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 0}),
                           Quaternion::AngleAxis(90, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, -3}),
                           Quaternion::AngleAxis(180, Vector3::up())));
}

TEST(QuaternionLookRotation, HonoursAnotherUp) {
  // Forward +X and up +Z are already perpendicular, so both can be met exactly.
  const Quaternion q = Quaternion::LookRotation(Vector3::right(), Vector3::forward());
  EXPECT_EQ(q * Vector3::forward(), Vector3::right());
  EXPECT_EQ(q * Vector3::up(), Vector3::forward());
}

TEST(QuaternionLookRotation, EdgeCases) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
  // Up along forward: the shortest turn from +Z.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up()),
                           Quaternion::AngleAxis(-90, Vector3::right())));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down() * 2.0f),
                           Quaternion::AngleAxis(90, Vector3::right())));
  // An up vector opposite to forward fixes no roll either, and its length does not matter; the
  // result is again the shortest turn from +Z, a yaw of 90.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 0}, {-3, 0, 0}),
                           Quaternion::AngleAxis(90, Vector3::up())));
  // With no up at all, the test fixes where forward goes and leaves the roll open.
  EXPECT_EQ(Quaternion::LookRotation({1, 0, 0}, Vector3::zero()) * Vector3::forward(),
            Vector3::right());
}

TEST(QuaternionFromTo, TakesTheShortestArc) {
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                           Quaternion::AngleAxis(90, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::right(), {0, 3, 0}),
                           Quaternion::AngleAxis(90, Vector3::forward())));
  // Parallel vectors of different length need no turn, and a zero vector has no direction to turn
  // from, so both give identity.
  EXPECT_EQ(Quaternion::FromToRotation({1, 2, 3}, {2, 4, 6}), Quaternion::identity());
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
  // Three pairs are exact opposites, where the cross product vanishes and gives no axis. The last
  // pair is almost opposite: its cross product has length 0.0001, small but still usable as an
  // axis.
  const Vector3 pairs[][2] = {{{1, 2, 3}, {-3, 0.5f, 2}},
                              {{0, 0, 1}, {0, 0, -1}},
                              {{0, 1, 0}, {0, -2, 0}},
                              {{1, 1, 0}, {-1, -1, 0}},
                              {{1, 0, 0}, {-1, 0, 0.0001f}}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(Quaternion::FromToRotation(pair[0], pair[1]) * pair[0].normalized(),
              pair[1].normalized())
        << pair[0].x << ", " << pair[0].y << ", " << pair[0].z;
  }
}

TEST(QuaternionFromTo, OppositeVectorsTurnHalfAboutAPerpendicularAxis) {
  // A horizontal direction turns round about world up and stays upright.
  const Quaternion turnAround = Quaternion::FromToRotation(Vector3::forward(), Vector3::back());
  EXPECT_TRUE(SameRotation(turnAround, Quaternion::AngleAxis(180, Vector3::up())));
  const Quaternion flip = Quaternion::FromToRotation(Vector3::up(), Vector3::down());
  // Up itself cannot serve as the axis when up is the vector being reversed. Any horizontal axis
  // does, so the test checks that the axis is perpendicular and the turn is 180, without naming
  // one.
  EXPECT_NEAR(Vector3::Dot(Vector3{flip.x, flip.y, flip.z}, Vector3::up()), 0.0f, 1e-6f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), flip), 180.0f, 1e-3f);
}

TEST(QuaternionInverse, UndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(20, -130, 75);
  const Vector3 v{1, -2, 3};
  EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
  // The rotation multiplied by its inverse is compared as an angle, which leaves room for rounding
  // and for either sign.
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
}

TEST(QuaternionAngle, MeasuresTheSmallestTurn) {
  const Quaternion q = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), 90.0f, 1e-4f);
  // A turn of 270 one way is 90 the other way, and the smaller figure is reported.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, Vector3::up())),
              90.0f, 1e-4f);
  // The cosine of half this angle is about 4e-9 below 1, which a float cannot hold, so an
  // arccosine of a float dot product would return 0 here and miss the 0.01.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.01f, {1, 1, 0})),
              0.01f, 1e-5f);
  const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
  // Equality also treats a quaternion and its negation as the same rotation.
  EXPECT_TRUE(q == negated);
}

TEST(QuaternionSlerp, BlendsAlongTheShorterWayWithTClamped) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f),
                           Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f),
                           Quaternion::AngleAxis(22.5f, Vector3::up())));
  // Slerp limits t to 1 and stops at b, while the unclamped form carries on past it to twice 90
  // degrees.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f),
                           Quaternion::AngleAxis(180, Vector3::up())));
  // 350 degrees is 10 the other way.
  const Quaternion almostFull = Quaternion::AngleAxis(350, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, almostFull, 0.5f),
                           Quaternion::AngleAxis(-5, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, almostFull, 0.5f),
                           Quaternion::AngleAxis(-5, Vector3::up())));
  // A negative t is held at 0, so Lerp returns the start.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
  // Nearly equal rotations still give a unit result.
  const Quaternion tiny = Quaternion::AngleAxis(0.001f, Vector3::right());
  const Quaternion mid = Quaternion::Slerp(a, tiny, 0.5f);
  // The dot product with itself is the squared length. The usual slerp weights divide by the sine
  // of the angle between the inputs, which is close to zero here.
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
}

TEST(QuaternionRotateTowards, TurnsAtMostTheGivenAngle) {
  // Of the 90 degrees between the two, a step of 30 covers a third. A step of 200 exceeds the
  // distance and must land on the target without overshooting.
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30),
                           Quaternion::AngleAxis(30, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
  // The remaining angle is 0 here, so a blend fraction of step over angle would be 5 / 0; the
  // target must still come back.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(QuaternionNormalize, ScalesToUnitOrFallsBackToIdentity) {
  EXPECT_EQ((Quaternion{0, 0, 0, 2}).normalized(), Quaternion::identity());
  // A zero quaternion has no length to divide by, so identity stands in and callers still get a
  // valid rotation.
  EXPECT_EQ((Quaternion{0, 0, 0, 0}).normalized(), Quaternion::identity());
  // The length of (1, 1, 1, 1) is 2, so each component becomes 0.5.
  const Quaternion q = Quaternion{1, 1, 1, 1}.normalized();
  EXPECT_FLOAT_EQ(q.x, 0.5f);
  EXPECT_FLOAT_EQ(q.w, 0.5f);
}

}  // namespace
