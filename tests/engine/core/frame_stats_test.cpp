/*
 * Checks how frame timings are condensed into a summary: first the percentile function on plain
 * lists, then the window that collects frames. Stage times are added in seconds to the frame in
 * progress, EndFrame closes that frame with its length, draw calls and triangles, and Summary
 * reports over the closed frames in milliseconds. Stage times therefore have to be added before
 * the EndFrame of the frame they belong to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_stats.h"

namespace {

using engine::FrameStatsWindow;
using engine::Percentile;
using engine::Stage;

struct PercentileCase {
  std::string name;
  std::vector<double> values;
  double share;
  double expected;
};

class PercentileOf : public testing::TestWithParam<PercentileCase> {};

// Nearest rank takes element ceil(share * count) of the sorted values, so the result is a value
// from the list and not a blend of two neighbours.
TEST_P(PercentileOf, IsTheNearestRank) {
  EXPECT_DOUBLE_EQ(Percentile(GetParam().values, GetParam().share), GetParam().expected);
}

std::vector<double> OneToHundred() {
  std::vector<double> v;
  for (int i = 100; i >= 1; --i) v.push_back(i);  // unsorted on purpose
  return v;
}

// With ten values, a share of 0.9 is rank 9 and misses the single spike, while 0.91 rounds up to
// rank 10 and finds it. A share of 0 still yields the first value, and an empty list yields 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentileOf,
    testing::Values(PercentileCase{"MedianOfAHundred", OneToHundred(), 0.5, 50},
                    PercentileCase{"NinetyNinthOfAHundred", OneToHundred(), 0.99, 99},
                    PercentileCase{"AllOfThemIsTheLargest", OneToHundred(), 1.0, 100},
                    PercentileCase{"NoneOfThemIsTheSmallest", OneToHundred(), 0.0, 1},
                    PercentileCase{"OneSpikeInTenShowsAtNinety", {1, 1, 1, 1, 1, 1, 1, 1, 1, 9}, 0.9, 1},
                    PercentileCase{"OneSpikeInTenShowsAboveNinety", {9, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0.91, 9},
                    PercentileCase{"ASingleValue", {7}, 0.5, 7},
                    PercentileCase{"NoValues", {}, 0.5, 0},
                    PercentileCase{"AShareAboveOneIsClamped", {1, 2, 3}, 2.0, 3}),
    [](const auto& row) { return row.param.name; });

TEST(FrameStatsWindow, AveragesDrawsAndStageTimesOverItsFrames) {
  FrameStatsWindow window;
  window.AddStageTime(Stage::Render, 0.004);
  window.AddStageTime(Stage::Physics, 0.001);  // two fixed steps in one frame add up
  window.AddStageTime(Stage::Physics, 0.001);
  window.EndFrame({0.010, 10, 1000});
  window.AddStageTime(Stage::Render, 0.002);
  window.EndFrame({0.030, 30, 3000});

  const engine::FrameSummary s = window.Summary();
  EXPECT_EQ(s.frames, 2);
  // Rank 1 of the two frames, 10 and 30 ms: the median is the lower one, not their mean of 20.
  EXPECT_DOUBLE_EQ(s.p50_ms, 10.0);
  EXPECT_DOUBLE_EQ(s.max_ms, 30.0);
  EXPECT_DOUBLE_EQ(s.draw_calls, 20.0);
  EXPECT_DOUBLE_EQ(s.triangles, 2000.0);
  // Stage times are averaged over all frames: render (4 + 2) / 2 = 3 ms, and physics (1 + 1 + 0) /
  // 2 = 1 ms although the second frame had none.
  EXPECT_DOUBLE_EQ(s.stage_ms[static_cast<int>(Stage::Render)], 3.0);
  EXPECT_DOUBLE_EQ(s.stage_ms[static_cast<int>(Stage::Physics)], 1.0);
  EXPECT_DOUBLE_EQ(s.stage_ms[static_cast<int>(Stage::Audio)], 0.0);
}

TEST(FrameStatsWindow, StartsAfreshWhenCleared) {
  FrameStatsWindow window;
  window.AddStageTime(Stage::Render, 0.5);
  window.EndFrame({1.0, 1, 1});
  window.AddStageTime(Stage::Render, 0.5);  // time of a frame the clear cuts off
  window.Clear();
  window.EndFrame({0.002, 2, 2});
  const engine::FrameSummary s = window.Summary();
  EXPECT_EQ(s.frames, 1);
  EXPECT_DOUBLE_EQ(s.max_ms, 2.0);
  // Had the clear dropped just the closed frames, the half second added before it would show up
  // here as 500 ms.
  EXPECT_DOUBLE_EQ(s.stage_ms[static_cast<int>(Stage::Render)], 0.0);
}

// Stage time without an EndFrame belongs to no frame, and an average over zero frames has to come
// out as 0 and not as NaN.
TEST(FrameStatsWindow, SummaryOfNoFramesIsAllZero) {
  FrameStatsWindow window;
  window.AddStageTime(Stage::Render, 0.5);
  const engine::FrameSummary s = window.Summary();
  EXPECT_EQ(s.frames, 0);
  EXPECT_EQ(s.max_ms, 0.0);
  EXPECT_EQ(s.stage_ms[static_cast<int>(Stage::Render)], 0.0);
}

}  // namespace
