/*
 * Pins down what the scalar Math functions return, both for ordinary input and at the edges:
 * reversed bounds, ties, wraps, zero steps and values beyond int. Many tests walk a small table
 * and print the inputs, so a failing row can be told from its neighbours. EXPECT_EQ demands the
 * exact float, while EXPECT_FLOAT_EQ allows a few units in the last place where rounding may
 * differ. The damping functions keep no state of their own here: the caller owns the velocity,
 * passes it in and finds it updated for the next step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/math.h"

namespace {

TEST(MathConstants, EpsilonIsTheSmallestPositiveFloat) {
  EXPECT_EQ(Math::Epsilon, 1.401298e-45f);
  EXPECT_GT(Math::Epsilon, 0.0f);
  // Half of the smallest denormal lies midway between it and zero, and the tie rounds to the even
  // one, zero.
  EXPECT_EQ(Math::Epsilon / 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(Math::Deg2Rad * Math::Rad2Deg, 1.0f);
}

struct ClampCase {
  float v, lo, hi, expected;
};

TEST(MathClamp, TestsTheLowerBoundFirst) {
  const ClampCase cases[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
      // Reversed bounds: anything below lo is lo, otherwise anything above hi is hi.
      {5, 10, 0, 10}, {-5, 10, 0, 10}, {15, 10, 0, 0},
  };
  for (const ClampCase& c : cases) {
    EXPECT_EQ(Math::Clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
  }
  // Whole numbers follow the same order: 5 is below lo 10 and gives 10, while 15 passes that
  // check, exceeds hi 0 and gives 0.
  EXPECT_EQ(Math::Clamp(5, 10, 0), 10);
  EXPECT_EQ(Math::Clamp(15, 10, 0), 0);
  EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Math::Clamp01(-0.5f), 0.0f);
}

TEST(MathLerp, ClampsTOnlyWhenAsked) {
  EXPECT_EQ(Math::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(Math::Lerp(0, 10, -1.0f), 0.0f);
  EXPECT_EQ(Math::LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Math::InverseLerp(10, 20, 15), 0.5f);
  // Descending ends work too: (15 - 20) / (10 - 20) = 0.5.
  EXPECT_EQ(Math::InverseLerp(20, 10, 15), 0.5f);
  EXPECT_EQ(Math::InverseLerp(10, 20, 30), 1.0f);
  // Equal ends leave a zero width to divide by; the defined answer is 0.
  EXPECT_EQ(Math::InverseLerp(10, 10, 5), 0.0f);
}

struct PairCase {
  float a, b, expected;
};

TEST(MathRepeat, WrapsIntoTheLength) {
  // Negative input wraps upward instead of keeping its sign as fmod does: -7.5 + 2 * 5 = 2.5.
  const PairCase cases[] = {{7, 3, 1}, {-1, 3, 2}, {3, 3, 0}, {0, 3, 0}, {-7.5f, 5, 2.5f}};
  for (const PairCase& c : cases) {
    EXPECT_FLOAT_EQ(Math::Repeat(c.a, c.b), c.expected) << c.a << " mod " << c.b;
  }
  // A tiny negative value lands on the length itself, never beyond it.
  EXPECT_EQ(Math::Repeat(-1e-9f, 360.0f), 360.0f);
}

TEST(MathPingPong, BouncesBetweenZeroAndLength) {
  // The pattern repeats after twice the length: with length 2, 3 is on the way back at 1, 4 is at
  // 0 again, and -1 matches 3.
  const PairCase cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {-1, 2, 1}};
  for (const PairCase& c : cases) EXPECT_FLOAT_EQ(Math::PingPong(c.a, c.b), c.expected) << c.a;
}

TEST(MathDeltaAngle, IsTheShortestSignedTurnInHalfOpenRange) {
  // The result lies in (-180, 180], so a half turn is +180 whichever way it is written. 0 to 190
  // exceeds that and becomes 190 - 360 = -170; 1080 to 30 is -1050, plus three turns 30.
  const PairCase cases[] = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 540, 180},
      {90, -270, 0},  {0, 190, -170}, {1080, 30, 30}, {-45, 45, 90},
  };
  for (const PairCase& c : cases) {
    EXPECT_FLOAT_EQ(Math::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
  }
}

TEST(MathLerpAngle, TakesTheShortWayRound) {
  // The result is not wrapped back into one turn: 350 plus half of the 20 degree turn is 360.
  EXPECT_FLOAT_EQ(Math::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Math::LerpAngle(10, 350, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Math::LerpAngle(0, 90, 2.0f), 90.0f);
}

struct MoveCase {
  float current, target, maxDelta, expected;
};

TEST(MathMoveTowards, StepsWithoutOvershooting) {
  const MoveCase cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {5, -5, 2, 3}, {4, 4, 1, 4},
                            {0, 10, 10, 10}};
  for (const MoveCase& c : cases) {
    EXPECT_EQ(Math::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
}

TEST(MathMoveTowardsAngle, StepsAcrossTheWrap) {
  // A partial step counts on from the current angle without wrapping, so 0 towards 270 by 30 gives
  // -30, not 330. Once the step covers the whole turn the target itself comes back: 350 towards 10
  // by 30 gives 10, not 370.
  const MoveCase cases[] = {{350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5},
                            {0, 270, 30, -30}};
  for (const MoveCase& c : cases) {
    EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
}

TEST(MathRounding, TiesGoToEven) {
  // The last row is the largest float below one half. Adding 0.5 to it rounds to 1, so rounding by
  // floor(v + 0.5) would wrongly give 1.
  const struct {
    float v;
    int expected;
  } cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {2.4f, 2},  {2.6f, 3},   {-2.6f, -3}, {0.49999997f, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Math::RoundToInt(c.v), c.expected) << c.v;
    // A result of -0.0 for -0.5 would pass as well, since it compares equal to 0.
    EXPECT_EQ(Math::Round(c.v), static_cast<float>(c.expected)) << c.v;
  }
}

TEST(MathRounding, FloorAndCeilGoTowardTheirInfinity) {
  EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Math::FloorToInt(1.9999f), 1);
  EXPECT_EQ(Math::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Math::CeilToInt(1.0001f), 2);
}

TEST(MathRounding, OutOfRangeSaturates) {
  // Converting a float outside the int range is undefined in C++, so the limits have to be applied
  // before the cast.
  EXPECT_EQ(Math::RoundToInt(3e9f), INT_MAX);
  EXPECT_EQ(Math::FloorToInt(-3e9f), INT_MIN);
  EXPECT_EQ(Math::CeilToInt(Math::Infinity), INT_MAX);
  EXPECT_EQ(Math::RoundToInt(std::nanf("")), 0);
  // This is INT_MIN exactly, which a float can hold, so it is in range and not a saturated value.
  EXPECT_EQ(Math::FloorToInt(-2147483648.0f), INT_MIN);
}

TEST(MathSign, ZeroCountsAsPositive) {
  EXPECT_EQ(Math::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it takes the same branch.
  EXPECT_EQ(Math::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Math::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Math::Sign(3.0f), 1.0f);
}

TEST(MathApproximately, ScalesWithMagnitude) {
  EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Math::Approximately(1.0f, 1.00001f));
  // The tolerance is relative: at a million a gap of 0.5 passes and 2 does not, though 0.00001 is
  // already too much at 1.
  EXPECT_TRUE(Math::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Math::Approximately(1e6f, 1e6f + 2.0f));
  // Near zero a relative tolerance would vanish, so a floor of a few Epsilon remains; 1e-44 is
  // about seven of them.
  EXPECT_TRUE(Math::Approximately(0.0f, 1e-44f));
  EXPECT_FALSE(Math::Approximately(0.0f, 1e-40f));
}

// The reference values are known to seven significant digits.
std::string SevenDigits(float v) {
  char text[32];
  // %g drops trailing zeros, which is why the last reference value reads 1.43529 with six digits.
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

TEST(MathSmoothDamp, ReproducesTheReferenceCurve) {
  // 0 -> 10 with smoothing time 0.3 at the physics step, all in float.
  const char* expected[] = {"0.07957172", "0.2947245", "0.6104155", "0.9982347", "1.43529"};
  float current = 0.0f;
  float velocity = 0.0f;
  for (int step = 0; step < 5; ++step) {
    // Each step starts from the position and velocity the previous one left, so an early error
    // carries on down the curve.
    current = Math::SmoothDamp(current, 10.0f, velocity, 0.3f, Math::Infinity, 0.02f);
    EXPECT_EQ(SevenDigits(current), expected[step]) << "step " << step;
    if (step == 0) {
      EXPECT_EQ(SevenDigits(velocity), "7.780728");
    }
  }
}

TEST(MathSmoothDamp, SnapsToTheGoalInsteadOfOvershooting) {
  float velocity = 100.0f;
  // Only 0.01 is left while the velocity would cover about 2 in this step. Landing on the goal
  // must also clear the velocity, or the next step would leave it again.
  EXPECT_EQ(Math::SmoothDamp(9.99f, 10.0f, velocity, 0.3f, Math::Infinity, 0.02f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
  // The mirrored case shows that overshoot is judged by the direction of travel and not just by
  // being above the goal.
  velocity = -100.0f;
  EXPECT_EQ(Math::SmoothDamp(-9.99f, -10.0f, velocity, 0.3f, Math::Infinity, 0.02f), -10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathSmoothDamp, MaxSpeedLimitsTheApproach) {
  float current = 0.0f;
  float velocity = 0.0f;
  for (int step = 0; step < 200; ++step) {
    const float next = Math::SmoothDamp(current, 100.0f, velocity, 0.5f, 2.0f, 0.02f);
    // The step's own displacement is measured, not the reported velocity; the factor 1.0001
    // absorbs rounding.
    EXPECT_LE((next - current) / 0.02f, 2.0f * 1.0001f) << "step " << step;
    current = next;
  }
  // Far from the goal it cruises just under the limit.
  EXPECT_GT(velocity, 1.9f);
  EXPECT_LE(velocity, 2.0f);
}

TEST(MathSmoothDamp, ZeroStepChangesNothing) {
  float velocity = 3.0f;
  // A velocity found by dividing by the step would turn to NaN or infinity here, hence the check
  // on both outputs, also when already at the goal.
  EXPECT_EQ(Math::SmoothDamp(0.1f, 10.0f, velocity, 0.3f, Math::Infinity, 0.0f), 0.1f);
  EXPECT_EQ(velocity, 3.0f);
  velocity = 0.0f;
  EXPECT_EQ(Math::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Math::Infinity, 0.0f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathSmoothDamp, ZeroSmoothingTimeStillConverges) {
  float velocity = 0.0f;
  const float result = Math::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Math::Infinity, 0.02f);
  EXPECT_NEAR(result, 10.0f, 1e-3f);
  // A smoothing time of 0 used as a divisor would make the velocity infinite or NaN and spoil
  // later steps.
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathSmoothDampAngle, ApproachesTheGoalTheShortWay) {
  float angleVelocity = 0.0f;
  float plainVelocity = 0.0f;
  const float angle = Math::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.3f,
                                            Math::Infinity, 0.02f);
  // From 350 the short way to 10 is 20 degrees up, so the plain version aimed at 370 must match it
  // bit for bit.
  const float plain = Math::SmoothDamp(350.0f, 370.0f, plainVelocity, 0.3f, Math::Infinity,
                                       0.02f);
  EXPECT_EQ(angle, plain);
  EXPECT_EQ(angleVelocity, plainVelocity);
  EXPECT_GT(angle, 350.0f);
}

}  // namespace
