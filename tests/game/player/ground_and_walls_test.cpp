// The controller's own sweeps against Bullet geometry: ground under the
// capsule after each step, walls along the motion while airborne, and the
// jump that needs ground.
#include "platform/transform.h"
#include "player_world.h"

namespace playertest {
namespace {

// Places a player beside or above plain boxes and reads its grounded flag, its smoothed drive and
// the velocity of its body. The flag decides which rules apply: in the air a wall cuts the drive,
// on the ground it does not, and a jump is accepted only from the ground.
constexpr float kWallFace = 1.0f;  // x of the wall's face toward the player

class GroundAndWallsTest : public PlayerWorld {
 protected:
  // The centre lies half the thickness behind the face, 1.0 + 0.5, and the height spans y from -10
  // to 30, so a player falling from 20 stays beside the wall.
  void Wall() { Box("Wall", {kWallFace + 0.5f, 10.0f, 0.0f}, {1.0f, 40.0f, 6.0f}); }
  float VerticalVelocity() { return body().velocity().y; }
};

TEST_F(GroundAndWallsTest, StandingOnAFloorIsGroundedAndFallingIsNot) {
  Floor();
  Player({0.0f, 6.0f, 0.0f});
  Frames(10);
  EXPECT_FALSE(player()._isGrounded);
  Seconds(2.0);
  EXPECT_NEAR(player().transform().position().y, kHeight * 0.5f, 0.02f);
  EXPECT_TRUE(player()._isGrounded);
}

TEST_F(GroundAndWallsTest, AirborneAgainstAWallTheDriveIsCutAndTheBodySlidesDown) {
  Wall();
  Player({0.0f, 20.0f, 0.0f});
  Stick(1.0f, 0.0f);
  Seconds(0.1);
  EXPECT_GT(player()._velocityX.Current(), 1.0f) << "free air: the drive builds up";
  Seconds(1.0);
  EXPECT_EQ(player()._velocityX.Current(), 0.0f);
  EXPECT_EQ(player()._velocityZ.Current(), 0.0f);
  EXPECT_NEAR(body().velocity().x, 0.0f, 0.05f);
  // Free fall for 1.1 s gives about 10.8 m/s, so friction against the wall would show as a clearly
  // lower speed.
  EXPECT_LT(VerticalVelocity(), -8.0f) << "nothing holds it to the wall";
  EXPECT_NEAR(player().transform().position().x, kWallFace - kRadius, 0.02f);
}

TEST_F(GroundAndWallsTest, OnTheGroundWallsAreNotTested) {
  Floor();
  Wall();
  Player();
  Seconds(0.5);
  Stick(1.0f, 0.0f);
  Seconds(1.5);
  EXPECT_TRUE(player()._isGrounded);
  EXPECT_NEAR(player()._velocityX.Current(), 5.0f, 1e-3f) << "still driving into the wall";
  EXPECT_NEAR(player().transform().position().x, kWallFace - kRadius, 0.02f)
      << "which stops the body";
}

TEST_F(GroundAndWallsTest, AJumpNeedsGroundAndASecondPressInTheAirDoesNothing) {
  Floor();
  Player();
  Seconds(0.5);
  PressJump();
  Frames(1);
  EXPECT_FALSE(player()._isGrounded) << "a jump clears the flag at once";
  Steps(1);
  // 35 impulse units on 10 kg, less one step of gravity.
  EXPECT_NEAR(VerticalVelocity(), 3.5f - 9.81f * 0.02f, 0.05f);
  Frames(6);
  EXPECT_FALSE(player()._isGrounded);
  const float before = VerticalVelocity();
  PressJump();
  Frames(1);
  Steps(1);
  // An accepted second jump would add about 3.5 m/s, far more than gravity removes in these steps.
  EXPECT_LT(VerticalVelocity(), before);

  // A jump at 3.5 m/s is back down after about 0.7 s, so the player has landed by now.
  Seconds(1.5);
  ASSERT_TRUE(player()._isGrounded);
  PressJump();
  Frames(1);
  Steps(1);
  EXPECT_GT(VerticalVelocity(), 3.0f) << "back on the ground it jumps again";
}

TEST_F(GroundAndWallsTest, APressWhileFallingDoesNotJump) {
  Player({0.0f, 10.0f, 0.0f});
  Seconds(0.2);
  const float before = VerticalVelocity();
  PressJump();
  Frames(1);
  Steps(1);
  EXPECT_LT(VerticalVelocity(), before);
}

}  // namespace
}  // namespace playertest
