// Failed interstitial and rewarded loads retry after 2, 4, ... 64 s, each
// format with its own counter, and a successful load starts the doubling over.
#include <algorithm>
#include <utility>

#include <gmock/gmock.h>

#include "ads_test_support.h"

namespace ads_tests {
namespace {

struct BackOffCase {
  const char* name;
  const char* loading_line;
  const char* failure_prefix;  // before the error code
  const char* failure_line;    // the second line, with the code
  const char* loaded_line;
  int ApplovinMasterScript::*attempts;
  void (ApplovinMasterScript::*show)();
};

const BackOffCase kCases[] = {
    {"Interstitial", "Inter Loading...", "Inter Load failed: ",
     "Interstitial failed to load with error code: NoFill", "Interstitial loaded",
     &ApplovinMasterScript::interstitialRetryAttempt, &ApplovinMasterScript::ShowInterstitial},
    {"Rewarded", "Rewarded Loading...", "Rewarded Load failed: ",
     "Rewarded ad failed to load with error code: NoFill", "Rewarded ad loaded",
     &ApplovinMasterScript::rewardedRetryAttempt, &ApplovinMasterScript::ShowRewardedAd},
};

std::string RetryLine(const BackOffCase& c, int seconds) {
  return std::string(c.failure_prefix) + "NoFill\nRetrying in " + std::to_string(seconds) + "s...";
}

// Retry lines of this format, with their delays, in order.
std::vector<std::pair<long long, int>> Retries(const GameSession& game, const BackOffCase& c) {
  std::vector<std::pair<long long, int>> retries;
  for (int seconds : {2, 4, 8, 16, 32, 64}) {
    for (long long frame : FramesOfLog(game, RetryLine(c, seconds)))
      retries.emplace_back(frame, seconds);
  }
  std::sort(retries.begin(), retries.end());
  return retries;
}

class BackOff : public AdsTestWithParam<BackOffCase> {
 protected:
  GameSession game{[](engine::RunOptions& o) { o.ads = {{"fill_rate", "0"}}; }};

  void RunUntilRetries(std::size_t count) {
    ASSERT_TRUE(game.RunUntil([&] { return Retries(game, GetParam()).size() >= count; }, 400.0));
  }
};

TEST_P(BackOff, SevenFailuresWaitTwoFourEightSixteenThirtyTwoThenSixtyFourTwice) {
  const BackOffCase& c = GetParam();
  RunUntilRetries(7);
  game.RunFor(70.0);  // the seventh retry's load, and its failure

  const auto retries = Retries(game, c);
  ASSERT_GE(retries.size(), 8u);
  const std::vector<long long> loads = FramesOfLog(game, c.loading_line);
  ASSERT_GE(loads.size(), 8u);
  const int expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE("failure " + std::to_string(i + 1));
    EXPECT_EQ(retries[i].second, expected[i]);
    // The retry is asked for in the failure's frame and its load starts `delay` later.
    EXPECT_LT(loads[i], retries[i].first);
    EXPECT_NEAR(loads[i + 1] - retries[i].first, expected[i] * kFps, 1);
  }
  EXPECT_EQ(retries[7].second, 64) << "the delay stays at 64 s";
  EXPECT_EQ(game.Events("log", "msg", c.failure_line).size(), retries.size())
      << "each failure also logs its error code";
  EXPECT_EQ(Controller().*c.attempts, static_cast<int>(retries.size()));
}

TEST_P(BackOff, ASuccessfulLoadMakesTheNextFailureWaitTwoSecondsAgain) {
  const BackOffCase& c = GetParam();
  RunUntilRetries(7);
  SetFillRate(game, 1.0);
  ASSERT_TRUE(game.RunUntil([&] { return game.Logged(c.loaded_line); }, 70.0));
  EXPECT_EQ(Controller().*c.attempts, 0);

  // The next load comes when the shown ad closes; it fails again.
  SetFillRate(game, 0.0);
  (Controller().*c.show)();
  RunUntilRetries(8);
  const auto retries = Retries(game, c);
  EXPECT_EQ(retries.back().second, 2);
  EXPECT_EQ(Controller().*c.attempts, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, BackOff, ::testing::ValuesIn(kCases), CaseName());

TEST(BackOffCounters, EachFormatCountsItsOwnFailures) {
  GameSession game([](engine::RunOptions& o) { o.ads = {{"fill_rate", "0"}}; });
  game.RunFor(4.0);  // two failures of each
  EXPECT_EQ(Controller().interstitialRetryAttempt, 2);
  EXPECT_EQ(Controller().rewardedRetryAttempt, 2);
  // A failure of one format does not move the other's counter.
  SetFillRate(game, 1.0);
  Controller().LoadRewardedAd();
  game.RunFor(1.0);
  EXPECT_EQ(Controller().rewardedRetryAttempt, 0);
  EXPECT_EQ(Controller().interstitialRetryAttempt, 2);
}

}  // namespace
}  // namespace ads_tests
