// The network refreshes a banner or MREC whose load failed on the interval the
// settings give, so a view the game asked for once comes up when fill returns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_test_support.h"

namespace ads_tests {
namespace {

constexpr double kInterval = 30.0;  // content/settings.json ads.view_retry_interval

struct RefreshCase {
  const char* name;
  const char* format;
  const char* failure_line;
};

const RefreshCase kCases[] = {
    {"Banner", "banner", "Banner ad failed to load with error code: NoFill"},
    {"Mrec", "mrec", "MRec ad failed to load with error code: NoFill"},
};

class ViewRefresh : public AdsTestWithParam<RefreshCase> {
 protected:
  GameSession game{[](engine::RunOptions& o) { o.ads = {{"fill_rate", "0"}}; }};
};

TEST_P(ViewRefresh, FailuresRepeatEveryIntervalAndALaterFillLoadsTheView) {
  const RefreshCase& c = GetParam();
  game.RunFor(3.5 * kInterval);
  const std::vector<long long> failures = FramesOfAd(game, c.format, "load_failed");
  ASSERT_EQ(failures.size(), 4u);
  for (std::size_t i = 1; i < failures.size(); ++i)
    EXPECT_NEAR(failures[i] - failures[i - 1], kInterval * kFps, 1) << "failure " << i + 1;
  EXPECT_EQ(FramesOfLog(game, c.failure_line), failures) << "the controller logs each one";

  SetFillRate(game, 1.0);
  game.RunFor(kInterval);
  const std::vector<long long> loads = FramesOfAd(game, c.format, "loaded");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_NEAR(loads[0] - failures.back(), kInterval * kFps, 1);
  game.RunFor(2.0 * kInterval);
  EXPECT_EQ(FramesOfAd(game, c.format, "load_failed").size(), 4u) << "a loaded view asks no more";
}

INSTANTIATE_TEST_SUITE_P(Views, ViewRefresh, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace ads_tests
