// The minimal walker: the standard axes move a character controller in world
// axes without normalising, without gravity and without turning it.
#include "engine/input/control_state.h"
#include "platform/transform.h"
#include "player/PlayerMotor.h"
#include "player_world.h"

namespace playertest {
namespace {

// Sets the standard axes from a source of its own and measures how far a character controller is
// carried. The walker is turned by 30 degrees from the start, so a motion that followed its own
// axes would stand out. Movement is measured as the distance between two positions.
constexpr float kSpeed = 4.0f;

class PlayerMotorTest : public PlayerWorld {
 protected:
  PlayerMotorTest() {
    walker.transform().setPosition({0.0f, 1.1f, 0.0f});
    walker.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    walker.AddComponent<CharacterController>();
    walker.AddComponent<PlayerMotor>().speed = kSpeed;
  }
  // Releases the axes this fixture holds, so they do not stay pressed in the shared control state.
  ~PlayerMotorTest() override { engine::Controls().ReleaseAll(keyboard); }

  void Keys(float horizontal, float vertical) {
    engine::Controls().SetAxis("Horizontal", keyboard, horizontal);
    engine::Controls().SetAxis("Vertical", keyboard, vertical);
  }
  Vector3 Where() const { return walker.transform().position(); }

  engine::ControlSource keyboard{engine::SourceKind::Device};
  GameObject& walker = GameObject::Create("Walker");
};

TEST_F(PlayerMotorTest, BothAxesFullMoveDiagonallyAtRootTwoTimesTheSpeed) {
  Floor();
  Keys(1.0f, 1.0f);
  Seconds(1.0);  // the standard axes ease in
  const Vector3 from = Where();
  Seconds(1.0);
  const Vector3 moved = Where() - from;
  // Movement along the walker's own axes would give about 5.46 in x and 1.46 in z instead of 4 in
  // both.
  EXPECT_NEAR(moved.x, kSpeed, 0.01f);
  EXPECT_NEAR(moved.z, kSpeed, 0.01f) << "world axes: the walker's own turn is ignored";
  EXPECT_NEAR(moved.magnitude(), 1.41421356f * kSpeed, 0.02f);
  EXPECT_NEAR(walker.transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(PlayerMotorTest, TheStickOfTheTouchControlsDoesNotDriveIt) {
  Floor();
  Stick(1.0f, 1.0f);
  Seconds(1.0);
  EXPECT_NEAR((Where() - Vector3{0.0f, 1.1f, 0.0f}).magnitude(), 0.0f, 0.01f);
}

TEST_F(PlayerMotorTest, WithNothingBelowItKeepsItsHeight) {
  Keys(0.0f, 1.0f);
  Seconds(2.0);
  // Two seconds at speed 4 minus the easing leave well over 4 m, so the unchanged height is not
  // due to standing still.
  EXPECT_GT(Where().z, 4.0f);
  EXPECT_NEAR(Where().y, 1.1f, 1e-4f);
}

}  // namespace
}  // namespace playertest
