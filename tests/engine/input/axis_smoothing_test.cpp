/*
 * Checks how an axis value moves towards its target, first through engine::SmoothAxis with fixed
 * numbers, then along the whole path from engine::Controls() over simulated frames to
 * Input::GetAxis. The second part runs on the default rates of the standard axes, so changing
 * those changes its frame counts.
 */
#include "engine/input/axis_smoothing.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "engine/input/control_state.h"
#include "input_test_support.h"
#include "platform/input.h"

namespace {

struct SmoothingCase {
  const char* name;
  float current, target;
  bool snap;
  float expected;
};

class AxisSmoothingCases : public ::testing::TestWithParam<SmoothingCase> {};

// Rises at 2 units per second, falls back at 5, over a tenth of a second.
TEST_P(AxisSmoothingCases, MovesAsAKeyboardAxis) {
  const SmoothingCase& c = GetParam();
  const engine::AxisSmoothing smoothing{2.0f, 5.0f, c.snap};
  EXPECT_NEAR(engine::SmoothAxis(c.current, c.target, 0.1f, smoothing), c.expected, 1e-6f);
}

// A step is the rate times 0.1: 0.2 at the sensitivity, 0.5 at the gravity. Gravity is for a
// target of 0, so easing from 1 to 0.5 still uses the sensitivity and gives 0.8. With snap a
// reversal drops 0.6 to 0 before stepping to -0.2; without it 0.6 - 0.2 leaves 0.4.
INSTANTIATE_TEST_SUITE_P(
    Steps, AxisSmoothingCases,
    ::testing::Values(SmoothingCase{"RisesAtItsSensitivity", 0.0f, 1.0f, true, 0.2f},
                      SmoothingCase{"StopsAtThePressedValue", 0.9f, 1.0f, true, 1.0f},
                      SmoothingCase{"EasesDownToAPartialValueAtItsSensitivity", 1.0f, 0.5f, true,
                                    0.8f},
                      SmoothingCase{"FallsBackAtItsGravity", 1.0f, 0.0f, true, 0.5f},
                      SmoothingCase{"SnapsThroughZeroWhenReversed", 0.6f, -1.0f, true, -0.2f},
                      SmoothingCase{"WithoutSnapTurnsAroundGradually", 0.6f, -1.0f, false, 0.4f}),
    testing_support::ByName());

class StandardAxes : public inputtest::InputWorldTest {
 protected:
  // A Device source, because a Screen source does not move the standard axes.
  engine::ControlSource keyboard{engine::SourceKind::Device};
};

TEST_F(StandardAxes, ReachAFullPressInAThirdOfASecondAndFallBackAsFast) {
  engine::Controls().SetAxis("Horizontal", keyboard, 1.0f);
  Frames(10);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  // The exact comparison can succeed because the value stops at its target. The tolerance of one
  // frame leaves room for rounding in the summed steps.
  EXPECT_NEAR(FramesUntil([] { return Input::GetAxis("Horizontal") == 1.0f; }), 10, 1);
  engine::Controls().SetAxis("Horizontal", keyboard, 0.0f);
  EXPECT_NEAR(FramesUntil([] { return Input::GetAxis("Horizontal") == 0.0f; }), 20, 1);
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
