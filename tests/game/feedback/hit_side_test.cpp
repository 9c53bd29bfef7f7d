// The side of the view an enemy shot came from, from the bullet's flight and
// the view's yaw (turning right is positive, +Z is yaw 0).
#include <gtest/gtest.h>

#include "player/feedback/HitFlash.h"
#include "support/case_names.h"

namespace {

struct SideCase {
  const char* name;
  Vector3 travel;  // the bullet's direction of flight
  float yaw;
  HitSide expected;
};

class SideOfAShot : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideOfAShot, PointsBackAlongTheBulletRelativeToTheView) {
  const SideCase& c = GetParam();
  EXPECT_EQ(SideOfShot(c.travel, c.yaw), c.expected);
}

// A bullet flying along −Z came from +Z: in front of a view at yaw 0.
INSTANTIATE_TEST_SUITE_P(
    Directions, SideOfAShot,
    ::testing::Values(SideCase{"FromAheadAtYaw0", {0, 0, -1}, 0.0f, HitSide::Front},
                      SideCase{"FromBehindAtYaw0", {0, 0, 1}, 0.0f, HitSide::Back},
                      SideCase{"FromTheRightAtYaw0", {-1, 0, 0}, 0.0f, HitSide::Right},
                      SideCase{"FromTheLeftAtYaw0", {1, 0, 0}, 0.0f, HitSide::Left},
                      // Turned to face +X, the same shots from +X and +Z come from ahead and the left.
                      SideCase{"FromPlusXFacingPlusX", {-1, 0, 0}, 90.0f, HitSide::Front},
                      SideCase{"FromPlusZFacingPlusX", {0, 0, -1}, 90.0f, HitSide::Left},
                      SideCase{"FromPlusZFacingMinusZ", {0, 0, -1}, 180.0f, HitSide::Back},
                      // Yaws read in [0, 360): 270 is facing −X.
                      SideCase{"FromPlusZFacingMinusX", {0, 0, -1}, 270.0f, HitSide::Right},
                      SideCase{"FromPlusZFacingMinusXAsNegativeYaw", {0, 0, -1}, -90.0f, HitSide::Right},
                      // Diagonals: 44 degrees off is still ahead, 46 is the side.
                      SideCase{"FortyFourDegreesRightIsAhead", {-0.6946584f, 0, -0.7193398f}, 0.0f, HitSide::Front},
                      SideCase{"FortySixDegreesRightIsRight", {-0.7193398f, 0, -0.6946584f}, 0.0f, HitSide::Right},
                      SideCase{"FromAboveAndBehindUsesOnlyTheFlat", {0, -5, 1}, 0.0f, HitSide::Back},
                      SideCase{"StraightDownCountsAsAhead", {0, -1, 0}, 123.0f, HitSide::Front}),
    testing_support::ByName());

}  // namespace
