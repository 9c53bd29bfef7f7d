// What the touch layer adds to the look: a gyroscope's turn fed into the look
// axes (a fake source stands in for SDL's sensor), the look scale an aim
// assist slows it with, and which controls the player is using.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/input/gyro_look.h"
#include "input_test_support.h"
#include "platform/input.h"
#include "support/case_names.h"

namespace {

using engine::ControlSource;
using engine::SourceKind;

// Feeds turn rates, axis deltas and stick values into the control layer and checks what the look
// axes, the look scale and the touch-in-use flag report. The fake source holds a reference to the
// fixture's rate, so a test changes the rate and the next frame reads it. Turns and scaled deltas
// need a frame to run before they show on the axes, while the touch-in-use flag changes as soon as
// a delta or value arrives.
class FakeGyro final : public engine::GyroSource {
 public:
  explicit FakeGyro(std::optional<Vector3>& rate) : rate_(rate) {}
  std::optional<Vector3> Rate() override { return rate_; }

 private:
  std::optional<Vector3>& rate_;
};

class LookExtras : public inputtest::InputWorldTest {
 protected:
  // Called by the tests that want a sensor instead of the constructor, so the headless test can
  // see the layer without one.
  void InstallGyro() { engine::Gyro().SetSource(std::make_unique<FakeGyro>(rate)); }
  static Vector2 Look() { return {TouchControls::GetAxisRaw("Mouse X"), TouchControls::GetAxisRaw("Mouse Y")}; }
  std::optional<Vector3> rate;
};

// A sensitivity is set on purpose: without a source even a non-zero one must add nothing.
TEST_F(LookExtras, HeadlessHasNoGyroscopeAndTheLookStaysStill) {
  EXPECT_FALSE(TouchControls::hasGyro());
  TouchControls::SetGyroLook(6.0f);
  Frames(2);
  EXPECT_EQ(Look(), Vector2::zero());
}

struct GyroCase {
  const char* name;
  std::optional<Vector3> rate;  // radians a second
  float sensitivity;
  Vector2 look;  // after one 60 fps frame
};

class GyroTurn : public LookExtras, public ::testing::WithParamInterface<GyroCase> {};

// The rate is still empty when hasGyro is asserted, so having a source is enough, even one with no
// reading yet.
TEST_P(GyroTurn, AddsTheFramesTurnToTheLookAxes) {
  InstallGyro();
  ASSERT_TRUE(TouchControls::hasGyro());
  rate = GetParam().rate;
  TouchControls::SetGyroLook(GetParam().sensitivity);
  Frames(1);
  EXPECT_FLOAT_EQ(Look().x, GetParam().look.x);
  EXPECT_FLOAT_EQ(Look().y, GetParam().look.y);
}

// The look is rate times sensitivity over 60 frames: 3 radians a second at 6 gives 3 * 6 / 60 =
// 0.3. It is negative on Mouse X because a positive y rate turns left; a positive x rate looks up.
INSTANTIATE_TEST_SUITE_P(
    Cases, GyroTurn,
    ::testing::Values(GyroCase{"TurningLeftLooksLeft", Vector3{0.0f, 3.0f, 0.0f}, 6.0f, {-0.3f, 0.0f}},
                      GyroCase{"TiltingTheTopTowardYouLooksUp", Vector3{1.5f, 0.0f, 0.0f}, 6.0f, {0.0f, 0.15f}},
                      GyroCase{"RollIsIgnored", Vector3{0.0f, 0.0f, 4.0f}, 6.0f, {0.0f, 0.0f}},
                      GyroCase{"HigherSensitivityTurnsFurther", Vector3{0.0f, -3.0f, 0.0f}, 12.0f, {0.6f, 0.0f}},
                      GyroCase{"OffTurnsNothing", Vector3{1.0f, 1.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
                      GyroCase{"NoReadingTurnsNothing", std::nullopt, 6.0f, {0.0f, 0.0f}}),
    testing_support::ByName());

// A zero rate is a reading too, and must not leave the last turn standing. The fixture's
// destructor uninstalls the input once more after this test, so a second call has to be harmless.
TEST_F(LookExtras, TheGyroIsStoppedWhenItStopsAndGoesWithTheRun) {
  InstallGyro();
  TouchControls::SetGyroLook(6.0f);
  rate = Vector3{0.0f, 3.0f, 0.0f};
  Frames(1);
  rate = Vector3{0.0f, 0.0f, 0.0f};
  Frames(1);
  EXPECT_EQ(Look().x, 0.0f) << "a frame's turn counts in that frame only";
  engine::UninstallInput();
  EXPECT_FALSE(TouchControls::hasGyro());
  EXPECT_EQ(engine::Gyro().Sensitivity(), 0.0f);
}

// Half scale turns 0.8 into 0.4 and -0.4 into -0.2. The scale is held between 0 and 1, so 3 is
// stored as 1 and -1 as 0.
TEST_F(LookExtras, TheLookScaleSlowsBothLookAxesAndNothingElse) {
  ControlSource stick{SourceKind::Screen};
  TouchControls::SetLookScale(0.5f);
  engine::Controls().AddAxisDelta("Mouse X", 0.8f);
  engine::Controls().AddAxisDelta("Mouse Y", -0.4f);
  engine::Controls().SetAxis("Horizontal", stick, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(Look().x, 0.4f);
  EXPECT_FLOAT_EQ(Look().y, -0.2f);
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 1.0f) << "the stick is not the look";
  TouchControls::SetLookScale(3.0f);
  EXPECT_EQ(TouchControls::lookScale(), 1.0f) << "never faster than the player's own";
  TouchControls::SetLookScale(-1.0f);
  EXPECT_EQ(TouchControls::lookScale(), 0.0f);
}

// The latest non-zero look or stick input decides, so screen and device take turns here. Setting
// the finger's axis to 0 leaves the pad as the last one used.
TEST_F(LookExtras, TouchIsInUseWhileTheLastLookOrStickCameFromTheScreen) {
  ControlSource finger{SourceKind::Screen};
  ControlSource pad{SourceKind::Device};
  EXPECT_FALSE(TouchControls::touchInUse());
  engine::Controls().AddAxisDelta("Mouse X", 0.1f, SourceKind::Screen);
  EXPECT_TRUE(TouchControls::touchInUse());
  engine::Controls().AddAxisDelta("Mouse X", 0.1f);  // the mouse
  EXPECT_FALSE(TouchControls::touchInUse());
  engine::Controls().SetAxis("Vertical", finger, 0.5f);
  EXPECT_TRUE(TouchControls::touchInUse());
  engine::Controls().SetAxis("Vertical", pad, 0.5f);
  EXPECT_FALSE(TouchControls::touchInUse());
  engine::Controls().SetAxis("Vertical", finger, 0.0f);  // letting go says nothing
  EXPECT_FALSE(TouchControls::touchInUse());
  InstallGyro();
  TouchControls::SetGyroLook(6.0f);
  // A screen delta makes touch current first, so a gyro turn that counted as a device would show
  // up as a change.
  engine::Controls().AddAxisDelta("Mouse X", 0.1f, SourceKind::Screen);
  rate = Vector3{0.0f, 2.0f, 0.0f};
  Frames(1);
  EXPECT_TRUE(TouchControls::touchInUse()) << "the gyro does not say which hands hold the controls";
}

}  // namespace
