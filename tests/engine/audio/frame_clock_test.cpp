/*
 * Checks that a clock turning time steps into whole frames at 44100 Hz loses no fraction between
 * steps.
 */
#include "engine/audio/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(FrameClockTest, StepsRoundToWholeFramesAndCarryTheRest) {
  struct Case {
    double step;
    int steps;
    long long total;
  };
  for (const Case& c :
       {Case{1.0 / 60, 60, 44100}, Case{1.0 / 30, 3, 4410}, Case{0.001, 1000, 44100},
        Case{1.0 / 144, 144, 44100}, Case{1e-6, 1000, 44}}) {
    SCOPED_TRACE(c.step);
    FrameClock clock;
    long long total = 0;
    for (int i = 0; i < c.steps; ++i) {
      const long long frames = clock.Step(c.step);
      EXPECT_LE(std::abs(frames - c.step * 44100), 1.0);
      total += frames;
    }
    // A step of 0.001 s is 44.1 frames; dropping the 0.1 each time would end at 44000.
    EXPECT_EQ(total, c.total);
  }
}

TEST(FrameClockTest, StepsThatAreNotPositiveRenderNothing) {
  FrameClock clock;
  EXPECT_EQ(clock.Step(0.0), 0);
  EXPECT_EQ(clock.Step(-1.0), 0);
  EXPECT_EQ(clock.Step(std::nan("")), 0);
  // The same clock still gives exactly 735, so the refused steps, NaN included, left nothing
  // behind in it.
  EXPECT_EQ(clock.Step(1.0 / 60), 735);
}

}  // namespace
}  // namespace engine
