// A clip's blend weight: 0 outside it, linear ramps over its eases, 1 between.
#include <gtest/gtest.h>

#include "engine/timeline/timeline_data.h"
#include "support/case_names.h"

namespace {

struct WeightCase {
  const char* name;
  double start, duration, ease_in, ease_out;
  double t;
  float weight;
};

class ClipWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(ClipWeight, FollowsTheEaseRamps) {
  const WeightCase& c = GetParam();
  engine::TimelineClip clip;
  clip.start = c.start;
  clip.duration = c.duration;
  clip.ease_in = c.ease_in;
  clip.ease_out = c.ease_out;
  EXPECT_NEAR(clip.Weight(c.t), c.weight, 1e-6);
}

// A clip from 2 s to 6 s with 1 s of ease in and 2 s of ease out, unless the case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipWeight,
    ::testing::Values(WeightCase{"BeforeTheClip", 2, 4, 1, 2, 1.999, 0.0f},
                      WeightCase{"AtItsStart", 2, 4, 1, 2, 2.0, 0.0f},
                      WeightCase{"QuarterIntoTheEaseIn", 2, 4, 1, 2, 2.25, 0.25f},
                      WeightCase{"EndOfTheEaseIn", 2, 4, 1, 2, 3.0, 1.0f},
                      WeightCase{"BetweenTheEases", 2, 4, 1, 2, 3.5, 1.0f},
                      WeightCase{"HalfwayDownTheEaseOut", 2, 4, 1, 2, 5.0, 0.5f},
                      WeightCase{"AtItsEnd", 2, 4, 1, 2, 6.0, 0.0f},
                      WeightCase{"AfterTheClip", 2, 4, 1, 2, 7.0, 0.0f},
                      WeightCase{"NoEaseInIsFullAtTheStart", 2, 4, 0, 0, 2.0, 1.0f},
                      WeightCase{"NoEaseOutIsFullJustBeforeTheEnd", 2, 4, 0, 0, 5.999, 1.0f},
                      // Eases filling the whole clip meet in a peak at the point they cross.
                      WeightCase{"EasesThatFillTheClipPeakWhereTheyMeet", 0, 2, 1, 1, 1.0, 1.0f},
                      WeightCase{"EasesThatFillTheClipRiseToTheMeeting", 0, 2, 1, 1, 0.5, 0.5f},
                      WeightCase{"UnequalEasesTakeTheLowerRamp", 0, 1, 0.8, 0.2, 0.9, 0.5f}),
    testing_support::ByName());

}  // namespace
