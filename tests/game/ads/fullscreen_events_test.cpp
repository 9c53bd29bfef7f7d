// What the controller does with the SDK's fullscreen events: rewards pay the
// handlers only for a finished view, show requests for an ad that is not
// ready only log, and failed or closed ads load again at once.
#include <memory>

#include <gmock/gmock.h>

#include "ads_test_support.h"
#include "platform/log.h"

namespace ads_tests {
namespace {

using engine::AdFormat;

// A view can stay unfinished in two ways, each with its own case: the network ends it, or the
// person closes it although the network would have completed it.
struct ViewCase {
  const char* name;
  bool complete_views;
  double close_after;  // seconds into the view the person closes it; 0: never
  bool rewarded;
};

const ViewCase kViews[] = {
    {"WatchedToTheEnd", true, 0.0, true},
    {"NetworkClosesItHalfway", false, 0.0, false},
    {"PersonClosesItEarly", true, 1.0, false},
};

class RewardedView : public AdsTestWithParam<ViewCase> {
 protected:
  GameSession game{[this](engine::RunOptions& o) {
    // Ad settings are passed as text, hence "true" and "false" rather than a bool.
    o.ads = {{"complete_views", GetParam().complete_views ? "true" : "false"}};
  }};
};

TEST_P(RewardedView, PaysEveryHandlerInOrderOnlyForAFinishedViewThenReloads) {
  const ViewCase& c = GetParam();
  // Without a loaded ad, ShowRewardedAd() would only log that it is not ready, so the test waits
  // for one first.
  ASSERT_TRUE(game.RunUntil([&] { return Controller().isRewardReady(); }, 3.0));
  ApplovinMasterScript::rewardEvent.Add([] { Log::Info("first handler"); });
  ApplovinMasterScript::rewardEvent.Add([] { Log::Info("second handler"); });

  Controller().ShowRewardedAd();
  // Checked before another frame runs, so the line must come from the call itself; the view on
  // screen is checked one frame later.
  EXPECT_TRUE(game.Logged("Rewarded Showing"));
  game.RunFrames(1);
  EXPECT_TRUE(ShowingFullscreen(game, AdFormat::Rewarded));
  if (c.close_after > 0) {
    game.RunFor(c.close_after);
    game.session().ads().CloseFullscreen();
  }
  ASSERT_TRUE(game.RunUntil([&] { return game.Logged("Rewarded ad dismissed"); }, 10.0));
  // Gives the reload time to arrive; the count of two "loaded" events below depends on it.
  game.RunFor(1.0);

  if (c.rewarded) {
    // LoggedInOrder looks for each line only after the one before it, so the "Rewarded Loading..."
    // of start-up cannot stand in for the reload after the dismissal.
    EXPECT_TRUE(
        LoggedInOrder(game, {"first handler", "second handler", "Rewarded ad received reward",
                             "Rewarded ad dismissed", "Rewarded Loading..."}));
    EXPECT_EQ(FramesOfLog(game, "first handler").size(), 1u);
  } else {
    EXPECT_FALSE(game.Logged("first handler"));
    EXPECT_FALSE(game.Logged("second handler"));
    EXPECT_FALSE(game.Logged("Rewarded ad received reward"));
    EXPECT_TRUE(LoggedInOrder(game, {"Rewarded ad dismissed", "Rewarded Loading..."}));
  }
  // The loading line is also logged at start-up, so back() picks the latest one. Equal frames mean
  // that no delay lies between dismissal and reload.
  EXPECT_EQ(FramesOfLog(game, "Rewarded Loading...").back(),
            FramesOfLog(game, "Rewarded ad dismissed").back())
      << "the reload is asked for at once";
  EXPECT_EQ(FramesOfAd(game, "rewarded", "loaded").size(), 2u);
  // The handlers stay for the next view and would be paid again, which is why RequestReward()
  // clears the list before it adds its own.
  EXPECT_EQ(ApplovinMasterScript::rewardEvent.size(), 2u) << "paying does not clear the list";
}

INSTANTIATE_TEST_SUITE_P(Views, RewardedView, ::testing::ValuesIn(kViews), CaseName());

// Holds what differs between the two formats, so that one test body can drive both through member
// pointers and expected log lines.
struct FullscreenCase {
  const char* name;
  void (ApplovinMasterScript::*show)();
  // Used to occupy the screen first, so that showing this case's own ad fails.
  void (ApplovinMasterScript::*other_show)();  // a different format
  const char* format;
  const char* showing_line;
  const char* not_ready_line;
  const char* display_failed_line;
  const char* dismissed_line;
  const char* loading_line;
};

const FullscreenCase kFormats[] = {
    {"Interstitial", &ApplovinMasterScript::ShowInterstitial, &ApplovinMasterScript::ShowRewardedAd,
     "interstitial", "Inter Showing", "Inter Ad not ready",
     "Interstitial failed to display with error code: FullscreenAdAlreadyShowing",
     "Interstitial dismissed", "Inter Loading..."},
    {"Rewarded", &ApplovinMasterScript::ShowRewardedAd, &ApplovinMasterScript::ShowInterstitial,
     "rewarded", "Rewarded Showing", "Rewarded Ad not ready",
     "Rewarded ad failed to display with error code: FullscreenAdAlreadyShowing",
     "Rewarded ad dismissed", "Rewarded Loading..."},
};

class FullscreenEvents : public AdsTestWithParam<FullscreenCase> {
 protected:
  // The parentheses around the member access are required, because a call binds tighter than ".*".
  void Show(const FullscreenCase& c) { (Controller().*c.show)(); }
  // The frames of the loading line that come after the first `after` line.
  std::vector<long long> LoadsFrom(const std::string& after) {
    // Walks the log in order and ignores loading lines until `after` has been seen, which leaves
    // out the load of start-up. The result is empty if `after` never appears.
    std::vector<long long> frames;
    bool seen = false;
    for (const auto& line : game_->Events("log")) {
      if (line["msg"] == after)
        seen = true;
      else if (seen && line["msg"] == GetParam().loading_line)
        frames.push_back(line["frame"]);
    }
    return frames;
  }
  // Each test builds its own session because the options differ; it must be set before LoadsFrom()
  // is called.
  std::unique_ptr<GameSession> game_;
};

TEST_P(FullscreenEvents, ShowingWhatIsNotReadyOnlyLogs) {
  const FullscreenCase& c = GetParam();
  // At fill rate 0 no load ever succeeds, so the show request below is sure to find no ad.
  game_ = std::make_unique<GameSession>([](engine::RunOptions& o) {
    o.ads = {{"fill_rate", "0"}};
  });
  ApplovinMasterScript::rewardEvent.Add([] { Log::Info("handler"); });
  game_->RunFor(1.0);
  Show(c);
  // The extra seconds leave room for a view or payment that starts late to show up in the log.
  game_->RunFor(6.0);
  EXPECT_TRUE(game_->Logged(c.not_ready_line));
  EXPECT_FALSE(game_->Logged(c.showing_line));
  EXPECT_FALSE(game_->session().ads().ShowingFullscreen().has_value());
  EXPECT_TRUE(FramesOfAd(*game_, c.format, "display_failed").empty())
      << "the SDK is not even asked";
  EXPECT_FALSE(game_->Logged("handler"));
}

TEST_P(FullscreenEvents, AFailedDisplayLoadsAgainAtOnce) {
  const FullscreenCase& c = GetParam();
  game_ = std::make_unique<GameSession>();
  // Lets both formats load, since the other ad must be showable and this one must be ready to get
  // as far as a display failure.
  game_->RunFor(1.0);
  (Controller().*c.other_show)();
  game_->RunFrames(1);
  Show(c);  // ready, but another ad holds the screen
  ASSERT_TRUE(game_->RunUntil([&] { return game_->Logged(c.display_failed_line); }, 1.0));
  const std::vector<long long> reloads = LoadsFrom(c.display_failed_line);
  ASSERT_FALSE(reloads.empty());
  // The same frame rules out the back-off of failed loads, whose shortest wait is 2 s, or 120
  // frames at 60 per second.
  EXPECT_EQ(reloads.front(), game_->FrameOfLog(c.display_failed_line));
}

TEST_P(FullscreenEvents, ADismissedAdLoadsAgainAtOnce) {
  const FullscreenCase& c = GetParam();
  game_ = std::make_unique<GameSession>();
  game_->RunFor(1.0);
  Show(c);
  ASSERT_TRUE(game_->RunUntil([&] { return game_->Logged(c.dismissed_line); }, 10.0));
  const std::vector<long long> reloads = LoadsFrom(c.dismissed_line);
  ASSERT_FALSE(reloads.empty());
  EXPECT_EQ(reloads.front(), game_->FrameOfLog(c.dismissed_line));
  game_->RunFor(1.0);
  // One "loaded" event comes from start-up and one from the reload after the dismissal.
  EXPECT_EQ(FramesOfAd(*game_, c.format, "loaded").size(), 2u)
      << "a fresh ad is ready for the next show";
}

INSTANTIATE_TEST_SUITE_P(Formats, FullscreenEvents, ::testing::ValuesIn(kFormats), CaseName());

}  // namespace
}  // namespace ads_tests
