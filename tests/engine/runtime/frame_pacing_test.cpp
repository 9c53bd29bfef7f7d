// How long the run loop holds a frame: the game's request, the player's cap,
// and headless runs that keep their fixed step whatever either says.
#include "engine/runtime/frame_pacing.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace engine {
namespace {

struct PaceCase {
  const char* name;
  PacingInputs in;
  double pace;
};

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, IsTheSlowerOfTheRequestAndTheCap) {
  EXPECT_DOUBLE_EQ(FramePace(GetParam().in), GetParam().pace);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    ::testing::Values(
        PaceCase{"AsFastAsTheDisplayLeavesItToTheSwap", {.target_frame_rate = 300}, 0.0},
        PaceCase{"NoRequestLeavesItToTheSwap", {}, 0.0},
        PaceCase{"ALowRequestIsKept", {.target_frame_rate = 50}, 1.0 / 50},
        PaceCase{"ThirtyCapsTheGamesThreeHundred", {.target_frame_rate = 300, .frame_cap = 30}, 1.0 / 30},
        PaceCase{"SixtyCapsTheGamesThreeHundred", {.target_frame_rate = 300, .frame_cap = 60}, 1.0 / 60},
        PaceCase{"ACapAboveALowRequestLeavesTheRequest", {.target_frame_rate = 20, .frame_cap = 60}, 1.0 / 20},
        PaceCase{"HeadlessIgnoresTheCap", {.headless = true, .frame_cap = 30}, 0.0},
        PaceCase{"HeadlessRealtimeKeepsItsStep",
                 {.headless = true, .realtime = true, .step = 0.01, .frame_cap = 30}, 0.01}),
    testing_support::ByName());

}  // namespace
}  // namespace engine
