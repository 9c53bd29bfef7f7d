// Moving: the stick gives a direction only, the body's horizontal velocity is
// driven toward walking or running speed through the smoothers, and eases
// out when the stick is let go.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/transform.h"
#include "player_world.h"

namespace playertest {
namespace {

// Puts a settled player on a floor, holds the stick and compares two speeds: the smoothers'
// output, which is what the controller asks for, and the velocity the body really has. Standing
// creates the player, optionally turned, and waits for it to come to rest. The tests cover
// direction, walking and running speed, and the decay after release.
class MovementTest : public PlayerWorld {
 protected:
  MovementTest() { Floor(); }

  // The player, settled on the floor.
  FpsControllerVarnok& Standing(float yaw = 0.0f) {
    FpsControllerVarnok& c = Player({}, [yaw](FpsControllerVarnok& p) {
      p.transform().setEulerAngles({0.0f, yaw, 0.0f});
    });
    Seconds(0.5);
    return c;
  }
  // Read from the smoothers and not from the body, so floor friction does not enter and a
  // tolerance of 0.001 is enough.
  float SmoothedSpeed() {
    return Vector3{player()._velocityX.Current(), 0.0f, player()._velocityZ.Current()}.magnitude();
  }
};

struct StickCase {
  const char* name;
  float x, y;
};

class StickTest : public MovementTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, AnyDeflectionMovesAtWalkingSpeedAlongTheStick) {
  const StickCase& c = GetParam();
  Standing();
  Stick(c.x, c.y);
  Seconds(1.5);
  EXPECT_NEAR(SmoothedSpeed(), 5.0f, 1e-3f);
  const Vector3 v = horizontalVelocity();
  EXPECT_NEAR(v.magnitude(), 5.0f, 0.2f) << "the floor's friction takes a little of each step";
  // Direction is compared apart from length: a half deflection of 0.5 and a corner of length 1.41
  // must both give 5.
  const Vector3 along = Vector3{c.x, 0.0f, c.y}.normalized();
  EXPECT_NEAR(Vector3::Dot(v.normalized(), along), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickTest,
                         ::testing::Values(StickCase{"Forward", 0.0f, 1.0f},
                                           StickCase{"HalfForward", 0.0f, 0.5f},
                                           StickCase{"Diagonal", 0.7071f, 0.7071f},
                                           StickCase{"FullCorner", 1.0f, 1.0f},
                                           StickCase{"SlightlyLeft", -0.3f, 0.0f}),
                         ByName());

TEST_F(MovementTest, TheRunKeyGivesRunningSpeed) {
  Standing();
  Stick(0.0f, 1.0f);
  HoldRun(true);
  Seconds(1.5);
  EXPECT_NEAR(SmoothedSpeed(), 9.0f, 1e-3f);
  HoldRun(false);
  Seconds(1.5);
  EXPECT_NEAR(SmoothedSpeed(), 5.0f, 1e-3f);
}

TEST_F(MovementTest, TheStickIsReadInTheBodysOwnAxes) {
  Standing(90.0f);
  Stick(0.0f, 1.0f);
  Seconds(1.0);
  const Vector3 v = horizontalVelocity();
  EXPECT_GT(v.x, 4.5f) << "facing +X, forward is +X";
  EXPECT_NEAR(v.z, 0.0f, 0.05f);
}

TEST_F(MovementTest, LettingGoEasesTheVelocityOutOverTheSmoothingTime) {
  Standing();
  Stick(0.0f, 1.0f);
  Seconds(1.5);
  Stick(0.0f, 0.0f);
  std::vector<float> speeds;
  while (speeds.size() < 40) {
    // One sample per fixed step of 0.02 s, so an index can be read as a time; forty samples cover
    // 0.8 s.
    Steps(1);
    speeds.push_back(player()._velocityZ.Current());
  }
  // Samples still at full speed are skipped, so the curve is timed from the first step that slows
  // down.
  std::size_t first = 0;
  while (first < speeds.size() && speeds[first] >= 5.0f - 1e-4f) ++first;
  // The checks below read up to first + 24, so the list has to reach beyond that.
  ASSERT_LT(first + 25, speeds.size());
  // A critically damped spring of 0.125 s: 5 (1 + 16 t) e^(-16 t).
  EXPECT_NEAR(speeds[first], 4.79f, 0.05f) << "one step after the release";
  EXPECT_NEAR(speeds[first + 5], 2.14f, 0.08f) << "0.12 s after the release";
  EXPECT_LT(speeds[first + 24], 0.05f);
  EXPECT_GE(speeds[first + 24], 0.0f) << "no overshoot backwards";
  EXPECT_LE(horizontalVelocity().magnitude(), speeds.back() + 0.01f);
}

}  // namespace
}  // namespace playertest
