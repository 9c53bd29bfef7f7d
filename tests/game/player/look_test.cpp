// Looking: the rate-based look increments from the touch drag and the stored
// sensitivity, the pitch limit and the checks of the configured limits.
#include <string>

#include "platform/math.h"
#include "platform/transform.h"
#include "player_world.h"

namespace playertest {
namespace {

// Drags the view and reads the yaw of the body and the pitch of the arms, then feeds the
// configured limits and the smoothers with edge values. Look holds a drag over several frames and
// PitchUp turns the arms' angle into degrees above the horizon. Sensitivity comes from the store
// and may change during a test, while the pitch limits are set before the player starts and are
// corrected by it.
constexpr const char* kLimitWarning = "Rotation restrictions should be between -90 and 90 degrees.";

class LookTest : public PlayerWorld {
 protected:
  // The drag held for `frames` frames.
  void Look(float dx, float dy, int frames) {
    for (int i = 0; i < frames; ++i) {
      Drag(dx, dy);
      Frames(1);
    }
  }
  // Degrees above the horizon the arms look.
  float PitchUp() { return -FpsControllerVarnok::NormalizeAngle(arms().eulerAngles().x); }
};

TEST_F(LookTest, ADragGivesDegreesPerStepFromBothSensitivities) {
  Player();
  Frames(2);
  Drag(1.0f, -0.5f);
  Frames(1);
  // 1 × 7 × (20 × 0.07): 9.8 degrees a step at the first-run sensitivity.
  EXPECT_FLOAT_EQ(player().RotationXRaw(), 9.8f);
  EXPECT_FLOAT_EQ(player().RotationYRaw(), -4.9f);
  // No frame runs between this write and the next read: 7 × (50 × 0.07) gives 24.5 at once.
  store().Senstivity = 50.0f;
  EXPECT_FLOAT_EQ(player().RotationXRaw(), 24.5f) << "the store is read at every use";
}

TEST_F(LookTest, APositiveDragTurnsTheBodyRightAboutTheVerticalOnly) {
  Player();
  Frames(2);
  Look(0.5f, 0.3f, 10);
  // These frames without a new drag give the smoothed rotation time to finish before the angles
  // are compared.
  Frames(30);
  const Vector3 body_angles = player().transform().eulerAngles();
  EXPECT_GT(body_angles.y, 5.0f);
  EXPECT_LT(body_angles.y, 180.0f);
  EXPECT_NEAR(body_angles.x, 0.0f, 1e-4f);
  EXPECT_NEAR(body_angles.z, 0.0f, 1e-4f);
  EXPECT_NEAR(arms().eulerAngles().y, body_angles.y, 1e-3f) << "the arms carry the same yaw";
  EXPECT_GT(PitchUp(), 1.0f) << "and the pitch as well";
}

TEST_F(LookTest, HoldingTheDragStopsThePitchJustShortOfStraightUpOrDown) {
  Player();
  Frames(2);
  Look(0.0f, 1.0f, 180);
  EXPECT_NEAR(PitchUp(), 89.99f, 0.05f);
  // Stopping 0.01 degrees short keeps the forward vector's z slightly positive; at 90 it would
  // vanish, and past that the view would be upside down.
  EXPECT_LT(PitchUp(), 90.0f);
  EXPECT_GT(arms().forward().z, 0.0f) << "the view never tips over backwards";

  // Held longer than the first drag, since the pitch now crosses the whole range from top to
  // bottom.
  Look(0.0f, -1.0f, 240);
  EXPECT_NEAR(PitchUp(), -89.99f, 0.05f);
  EXPECT_GT(arms().forward().z, 0.0f);
}

TEST_F(LookTest, LimitsGivenTheWrongWayRoundAreSwappedWithoutAWarning) {
  Player({}, [](FpsControllerVarnok& c) {
    c.minVerticalAngle = 30.0f;
    c.maxVerticalAngle = -30.0f;
  });
  Frames(2);
  // The swapped values are written back to the public fields, and the pitch stops 0.01 short of
  // these too.
  EXPECT_EQ(player().minVerticalAngle, -30.0f);
  EXPECT_EQ(player().maxVerticalAngle, 30.0f);
  EXPECT_TRUE(warnings.empty());
  Look(0.0f, 1.0f, 120);
  EXPECT_NEAR(PitchUp(), 29.99f, 0.01f);
  Look(0.0f, -1.0f, 120);
  EXPECT_NEAR(PitchUp(), -29.99f, 0.01f);
}

// The limits as configured, the limits expected after start, and one warning for each limit that
// lay outside the range.
struct LimitCase {
  const char* name;
  float min, max;
  float expected_min, expected_max;
  int warnings;
};

class LookLimitsTest : public LookTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LookLimitsTest, LimitsOutsideTheRangeAreClampedWithAWarningEach) {
  const LimitCase& c = GetParam();
  Player({}, [&](FpsControllerVarnok& p) {
    p.minVerticalAngle = c.min;
    p.maxVerticalAngle = c.max;
  });
  Frames(1);
  EXPECT_EQ(player().minVerticalAngle, c.expected_min);
  EXPECT_EQ(player().maxVerticalAngle, c.expected_max);
  EXPECT_EQ(warnings,
            std::vector<std::string>(static_cast<std::size_t>(c.warnings), kLimitWarning));
}

// In MaxBelowAndSwapped the -95 is clamped to -90 with one warning, and the pair 10 and -90 is
// then exchanged without another. In MinAbove, 100 becomes 90 and both limits are equal, which is
// accepted.
INSTANTIATE_TEST_SUITE_P(Limits, LookLimitsTest,
                         ::testing::Values(LimitCase{"Defaults", -90, 90, -90, 90, 0},
                                           LimitCase{"MinAbove", 100, 90, 90, 90, 1},
                                           LimitCase{"BothOutside", -120, 135, -90, 90, 2},
                                           LimitCase{"MaxBelowAndSwapped", 10, -95, -90, 10, 1},
                                           LimitCase{"Inside", -45, 60, -45, 60, 0}),
                         ByName());

TEST_F(LookTest, TheRotationSmootherTakesTheShortWayRound) {
  Frames(1);  // a frame's delta to smooth over
  // From 170 to -170 the short way is 20 degrees upwards, so the smoother ends at 190 instead of
  // travelling 340 degrees down.
  FpsControllerVarnok::SmoothRotation across(170.0f);
  float last = across.Current();
  for (int i = 0; i < 120; ++i) {
    const float now = across.Update(-170.0f, 0.05f);
    EXPECT_GE(now, last) << "up through 180, not back through 0";
    last = now;
  }
  EXPECT_NEAR(last, 190.0f, 1e-3f) << "the same direction as -170";

  // The velocity smoother starts at 0 and must reach -170 itself, not an equivalent angle such as
  // 190.
  FpsControllerVarnok::SmoothVelocity straight;
  for (int i = 0; i < 120; ++i) straight.Update(-170.0f, 0.05f);
  EXPECT_NEAR(straight.Current(), -170.0f, 1e-3f) << "velocities are not angles";
}

TEST_F(LookTest, ASensitivityOfZeroDisablesLookingUntilItChanges) {
  // Set before the player exists, so no frame turns with the default and the rotations can be
  // compared exactly with identity.
  store().Senstivity = 0.0f;
  Player();
  Frames(2);
  Look(1.0f, 1.0f, 30);
  Frames(30);
  EXPECT_EQ(arms().rotation(), Quaternion::identity());
  EXPECT_EQ(player().transform().rotation(), Quaternion::identity());

  store().Senstivity = 20.0f;
  Look(1.0f, 0.0f, 5);
  EXPECT_GT(player().transform().eulerAngles().y, 1.0f);
}

}  // namespace
}  // namespace playertest
