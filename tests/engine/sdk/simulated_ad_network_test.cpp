/*
 * Runs SimulatedAdNetwork on a clock supplied by the test and compares the events it delivers,
 * with their times and order. Requests such as load, show and click only record what was asked;
 * the answers arrive as events during a later Update(), which the fixture writes down as text
 * lines. Readiness, view visibility and the fullscreen ad on screen can also be queried between
 * updates. Further tests cover the seeded fills, the trace output, the installed SDK pointer and
 * the error code names.
 */
#include "engine/sdk/simulated_ad_network.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/sdk/active_ad_sdk.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

AdNetworkSettings Settings(double fill_rate) {
  AdNetworkSettings s;
  s.fill_rate = fill_rate;
  s.init_latency = 0.25;
  s.load_latency = 0.5;
  s.view_length = 3.0;
  return s;
}

// Records every event as "<time of the Update> <format> <event> <unit>[ <error>]".
class AdNetworkTest : public ::testing::Test {
 protected:
  // Subscribes before the first Update(), so no event can be missed. Must run before At(), RunTo()
  // or net(), which all use network_.
  void Start(const AdNetworkSettings& settings) {
    network_ = std::make_unique<SimulatedAdNetwork>(settings);
    SimulatedAdNetwork& n = *network_;
    n.onInitialized.Add([this](const SdkConfiguration&) { Note("sdk initialised"); });
    RecordFullscreen("interstitial", n.interstitial);
    RecordFullscreen("rewarded", n.rewarded);
    RecordFullscreen("appopen", n.appOpen);
    n.rewarded.receivedReward.Add(
        [this](const std::string& unit, const AdReward& reward, const AdInfo&) {
          Note("rewarded reward " + unit + " " + reward.label);
        });
    RecordView("banner", n.banner);
    RecordView("mrec", n.mrec);
  }

  void At(double now) {
    // Set before Update(), because the handlers run inside it and stamp their lines with now_.
    now_ = now;
    network_->Update(now);
  }
  // Updates every quarter second, as frames would, up to `end`.
  void RunTo(double end) {
    while (now_ + 0.25 <= end) At(now_ + 0.25);
  }

  // Everything recorded so far; clears the record.
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

  SimulatedAdNetwork& net() { return *network_; }

 private:
  void Note(const std::string& what) {
    char time[16];
    std::snprintf(time, sizeof time, "%.2f", now_);
    events_.push_back(std::string(time) + " " + what);
  }
  // The returned handler copies kind and event, since it is called long after this function has
  // returned.
  auto Info(const std::string& kind, const std::string& event) {
    return [this, kind, event](const std::string& unit, const AdInfo&) {
      Note(kind + " " + event + " " + unit);
    };
  }
  auto Error(const std::string& kind, const std::string& event) {
    return [this, kind, event](const std::string& unit, const AdErrorInfo& error) {
      Note(kind + " " + event + " " + unit + " " + AdErrorCodeName(error.code));
    };
  }
  void RecordFullscreen(const std::string& kind, FullscreenAdEvents& e) {
    e.loaded.Add(Info(kind, "loaded"));
    e.loadFailed.Add(Error(kind, "load_failed"));
    e.displayed.Add(Info(kind, "displayed"));
    // This event passes both an error and the ad's details, so neither Info() nor Error() fits its
    // signature.
    e.displayFailed.Add([this, kind](const std::string& unit, const AdErrorInfo& error,
                                     const AdInfo&) {
      Note(kind + " display_failed " + unit + " " + AdErrorCodeName(error.code));
    });
    e.clicked.Add(Info(kind, "clicked"));
    e.hidden.Add(Info(kind, "hidden"));
    e.revenuePaid.Add(Info(kind, "revenue_paid"));
  }
  void RecordView(const std::string& kind, ViewAdEvents& e) {
    e.loaded.Add(Info(kind, "loaded"));
    e.loadFailed.Add(Error(kind, "load_failed"));
    e.clicked.Add(Info(kind, "clicked"));
    e.revenuePaid.Add(Info(kind, "revenue_paid"));
  }

  std::unique_ptr<SimulatedAdNetwork> network_;
  double now_ = 0.0;
  std::vector<std::string> events_;
};

TEST_F(AdNetworkTest, FilledInterstitialRunsItsWholeLifeOnTime) {
  Start(Settings(1.0));
  net().Initialize();
  // A second call while the first is pending must not bring a second "sdk initialised" event.
  net().Initialize();
  At(0.2);
  EXPECT_FALSE(net().GetSdkConfiguration().isSuccessfullyInitialized);
  At(0.25);
  EXPECT_TRUE(net().GetSdkConfiguration().isSuccessfullyInitialized);

  // Asked for after the update at 0.25, so with a latency of 0.5 the ad is due at 0.75 and not yet
  // ready at 0.7.
  net().LoadInterstitial("I");
  At(0.7);
  EXPECT_FALSE(net().IsInterstitialReady("I"));
  At(0.75);
  EXPECT_TRUE(net().IsInterstitialReady("I"));
  EXPECT_FALSE(net().IsRewardedAdReady("I"));  // readiness is per format

  net().ShowInterstitial("I");
  At(0.8);
  EXPECT_FALSE(net().IsInterstitialReady("I"));
  ASSERT_TRUE(net().ShowingFullscreen());
  EXPECT_EQ(net().ShowingFullscreen()->format, AdFormat::Interstitial);
  // The view counts from 0.75, the time of the last update before the show, and not from 0.8 when
  // its display is reported: 0.75 + 3.0 - 0.8 = 2.95.
  EXPECT_NEAR(net().ShowingFullscreen()->seconds_left, 2.95, 1e-9);
  At(3.7);
  EXPECT_TRUE(net().ShowingFullscreen());
  At(3.75);
  EXPECT_FALSE(net().ShowingFullscreen());

  EXPECT_THAT(Take(), ElementsAre("0.25 sdk initialised", "0.75 interstitial loaded I",
                                  "0.80 interstitial displayed I",
                                  "0.80 interstitial revenue_paid I",
                                  "3.75 interstitial hidden I"));
}

// Three loads of R give one event, since a load is ignored while the ad is pending or ready. R and
// A both fall due at 0.5 and are delivered in the order they were asked for.
TEST_F(AdNetworkTest, RepeatedLoadsDeliverOnceAndEqualTimesKeepRequestOrder) {
  Start(Settings(1.0));
  net().LoadRewardedAd("R");
  net().LoadAppOpenAd("A");
  net().LoadRewardedAd("R");  // pending
  At(0.5);
  net().LoadRewardedAd("R");  // ready
  At(2.0);
  EXPECT_THAT(Take(), ElementsAre("0.50 rewarded loaded R", "0.50 appopen loaded A"));
}

TEST_F(AdNetworkTest, UnfilledLoadFailsAfterLatencyAndALaterLoadFillsOnceFillReturns) {
  Start(Settings(0.0));
  net().LoadInterstitial("I");
  At(0.4);
  EXPECT_THAT(Take(), IsEmpty());
  At(0.5);
  EXPECT_THAT(Take(), ElementsAre("0.50 interstitial load_failed I NoFill"));
  EXPECT_FALSE(net().IsInterstitialReady("I"));

  // The back-off retry two seconds later, still unfilled, then with fill back.
  At(2.5);
  net().LoadInterstitial("I");
  At(3.0);
  EXPECT_THAT(Take(), ElementsAre("3.00 interstitial load_failed I NoFill"));
  // New settings apply to the running network, so the next load of the same unit can fill without
  // starting again.
  net().Configure(Settings(1.0));
  net().LoadInterstitial("I");
  At(3.5);
  EXPECT_THAT(Take(), ElementsAre("3.50 interstitial loaded I"));
  EXPECT_TRUE(net().IsInterstitialReady("I"));
}

TEST_F(AdNetworkTest, FailedLoadsCarryTheConfiguredCodeAndOfflineMeansNoNetwork) {
  AdNetworkSettings timeout = Settings(0.0);
  timeout.fail_code = AdErrorCode::NetworkTimeout;
  Start(timeout);
  net().LoadInterstitial("I");
  At(0.5);
  EXPECT_THAT(Take(), ElementsAre("0.50 interstitial load_failed I NetworkTimeout"));

  // The fill rate is 1.0 here, so the failures can only come from being offline, and they carry
  // NoNetwork in place of the configured code.
  AdNetworkSettings offline = Settings(1.0);
  offline.offline = true;
  net().Configure(offline);
  net().LoadInterstitial("I");
  // Creating a banner starts its load at once; there is no separate load call for views.
  net().CreateBanner("B", AdViewPosition::TopCenter);
  At(1.0);
  EXPECT_THAT(Take(), ElementsAre("1.00 interstitial load_failed I NoNetwork",
                                  "1.00 banner load_failed B NoNetwork"));
}

struct RewardedCase {
  const char* name;
  bool complete_views;
  double close_at;  // < 0: never pressed
  std::vector<std::string> expected;
};
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class RewardedViewTest : public AdNetworkTest,
                         public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedViewTest, RewardOnlyForAViewThatRanToItsEnd) {
  const RewardedCase& c = GetParam();
  AdNetworkSettings s = Settings(1.0);
  s.complete_views = c.complete_views;
  Start(s);
  net().LoadRewardedAd("R");
  At(0.5);
  net().ShowRewardedAd("R", "continue");
  // Drops the loaded event, so the expected lists hold only what follows the show.
  Take();
  // Frames run from 0.6 to 4.9. Each time is computed from the integer, so rounding errors do not
  // add up over the loop.
  for (int frame = 6; frame < 50; ++frame) {
    const double t = frame / 10.0;
    // The small tolerance lets the frame at close_at count despite rounding, and the check for a
    // showing ad keeps later frames from closing again. Closing comes before the update of that
    // frame, so hidden carries the time 1.50.
    if (c.close_at >= 0 && t >= c.close_at - 1e-9 && net().ShowingFullscreen()) {
      net().CloseFullscreen();
    }
    At(t);
  }
  EXPECT_EQ(Take(), c.expected);
  EXPECT_FALSE(net().ShowingFullscreen());
}

INSTANTIATE_TEST_SUITE_P(
    Views, RewardedViewTest,
    ::testing::Values(
        RewardedCase{"ToTheEnd", true, -1,
                     {"0.60 rewarded displayed R", "0.60 rewarded revenue_paid R",
                      "3.50 rewarded reward R reward", "3.50 rewarded hidden R"}},
        RewardedCase{"ClosedHalfwayByTheNetwork", false, -1,
                     {"0.60 rewarded displayed R", "0.60 rewarded revenue_paid R",
                      "2.00 rewarded hidden R"}},
        RewardedCase{"ClosedEarlyByThePerson", true, 1.5,
                     {"0.60 rewarded displayed R", "0.60 rewarded revenue_paid R",
                      "1.50 rewarded hidden R"}}),
    [](const auto& test) { return test.param.name; });

// With a length of zero the view is already over when it is closed, so closing still earns the
// reward. One update then delivers all the remaining events, and the one at 0.7 must add none.
TEST_F(AdNetworkTest, ClosingOnceTheLengthHasPassedRewardsAndEndsTheViewOnce) {
  AdNetworkSettings s = Settings(1.0);
  s.view_length = 0.0;
  Start(s);
  net().LoadRewardedAd("R");
  At(0.5);
  net().ShowRewardedAd("R");
  net().CloseFullscreen();
  At(0.6);
  At(0.7);
  EXPECT_THAT(Take(), ElementsAre("0.50 rewarded loaded R", "0.60 rewarded displayed R",
                                  "0.60 rewarded revenue_paid R", "0.60 rewarded reward R reward",
                                  "0.60 rewarded hidden R"));
}

TEST_F(AdNetworkTest, ShowingWithoutAReadyAdOrOverAnotherFailsAtTheNextUpdate) {
  Start(Settings(1.0));
  net().ShowInterstitial("I");
  // The failed show is not reported from inside the call; it waits for the next update.
  EXPECT_THAT(Take(), IsEmpty());
  At(0.1);
  EXPECT_THAT(Take(), ElementsAre("0.10 interstitial display_failed I FullscreenAdNotReady"));

  net().LoadInterstitial("I");
  net().LoadRewardedAd("R");
  At(0.6);
  // Both shows come before the same update. The first takes the screen and the second is refused.
  net().ShowInterstitial("I");
  net().ShowRewardedAd("R");
  At(0.7);
  EXPECT_TRUE(net().IsRewardedAdReady("R"));  // the refused show leaves it loaded
  EXPECT_THAT(Take(), ElementsAre("0.60 interstitial loaded I", "0.60 rewarded loaded R",
                                  "0.70 interstitial displayed I",
                                  "0.70 interstitial revenue_paid I",
                                  "0.70 rewarded display_failed R FullscreenAdAlreadyShowing"));
}

// The handler asks for a new show while hidden is being delivered. Its answer must wait for
// another Update() even though the clock does not move, which stops a handler that always asks
// again from looping inside one update.
TEST_F(AdNetworkTest, RequestsFromHandlersAreAnsweredFromTheNextUpdate) {
  Start(Settings(1.0));
  net().interstitial.hidden.Add(
      [this](const std::string& unit, const AdInfo&) { net().ShowInterstitial(unit); });
  net().LoadInterstitial("I");
  At(0.5);
  net().ShowInterstitial("I");
  // No update came between 0.5 and 3.5, so the display, its revenue and the end of the view are
  // all delivered here, still in order.
  At(3.5);
  EXPECT_THAT(Take(), ElementsAre("0.50 interstitial loaded I", "3.50 interstitial displayed I",
                                  "3.50 interstitial revenue_paid I",
                                  "3.50 interstitial hidden I"));
  At(3.5);
  EXPECT_THAT(Take(), ElementsAre("3.50 interstitial display_failed I FullscreenAdNotReady"));
}

TEST_F(AdNetworkTest, BannerIsVisibleOnlyWhileShownAndLoaded) {
  Start(Settings(1.0));
  net().CreateBanner("B", AdViewPosition::TopCenter);
  net().SetBannerBackgroundColor("B", Color::black());
  net().ShowBanner("B");
  At(0.4);
  ASSERT_EQ(net().Views().size(), 1u);
  // The reference is kept across the updates, so each visible() below reads the state of that
  // moment.
  const AdViewState& banner = net().Views()[0];
  EXPECT_FALSE(banner.visible());
  At(0.5);
  EXPECT_TRUE(banner.visible());
  EXPECT_EQ(banner.position, AdViewPosition::TopCenter);
  EXPECT_EQ(banner.background.a, 1.0f);
  EXPECT_EQ(banner.background.r, 0.0f);

  // Hiding takes effect at once, without an update.
  net().HideBanner("B");
  EXPECT_FALSE(banner.visible());
  net().HideBanner("B");
  // Showing a hidden banner again counts as a new impression, which pays at 0.60. Revenue follows
  // visibility: the first payment came only when the load at 0.50 made the banner visible.
  net().ShowBanner("B");
  net().ShowBanner("B");  // already visible: no second impression
  At(0.6);
  EXPECT_THAT(Take(), ElementsAre("0.50 banner loaded B", "0.50 banner revenue_paid B",
                                  "0.60 banner revenue_paid B"));
}

TEST_F(AdNetworkTest, UnfilledMRecNeverShowsUntilCreatedAgainWithFill) {
  Start(Settings(0.0));
  net().CreateMRec("M", AdViewPosition::BottomLeft);
  net().ShowMRec("M");
  At(0.5);
  EXPECT_FALSE(net().Views()[0].visible());
  EXPECT_THAT(Take(), ElementsAre("0.50 mrec load_failed M NoFill"));

  net().Configure(Settings(1.0));
  // Creating the same unit again replaces the view, so there is still one, at the new position.
  // The earlier ShowMRec() still holds, and the view appears as soon as it loads.
  net().CreateMRec("M", AdViewPosition::BottomRight);
  At(1.0);
  ASSERT_EQ(net().Views().size(), 1u);
  EXPECT_TRUE(net().Views()[0].visible());
  EXPECT_EQ(net().Views()[0].position, AdViewPosition::BottomRight);
  EXPECT_THAT(Take(), ElementsAre("1.00 mrec loaded M", "1.00 mrec revenue_paid M"));

  net().ShowBanner("never created");  // logged, nothing else
  At(1.5);
  EXPECT_THAT(Take(), IsEmpty());
}

// A failed view is tried again 30 s after its failure: 0.50, 30.50, 60.50 and 90.50 all lie before
// 100. The quarter-second steps are exact in binary, so the updates land on these times.
TEST_F(AdNetworkTest, UnfilledViewsTryAgainEveryIntervalUntilOneFills) {
  AdNetworkSettings unfilled = Settings(0.0);
  unfilled.view_retry_interval = 30.0;
  Start(unfilled);
  net().CreateBanner("B", AdViewPosition::TopCenter);
  net().ShowBanner("B");
  net().CreateMRec("M", AdViewPosition::BottomLeft);
  RunTo(100.0);
  EXPECT_THAT(Take(), ElementsAre("0.50 banner load_failed B NoFill", "0.50 mrec load_failed M NoFill",
                                  "30.50 banner load_failed B NoFill", "30.50 mrec load_failed M NoFill",
                                  "60.50 banner load_failed B NoFill", "60.50 mrec load_failed M NoFill",
                                  "90.50 banner load_failed B NoFill", "90.50 mrec load_failed M NoFill"));

  AdNetworkSettings filled = unfilled;
  filled.fill_rate = 1.0;
  net().Configure(filled);
  // The next try, at 120.50, fills and ends the retries, so nothing follows up to 300. The MRec
  // was never shown, so it loads without earning revenue.
  RunTo(300.0);
  EXPECT_THAT(Take(), ElementsAre("120.50 banner loaded B", "120.50 banner revenue_paid B",
                                  "120.50 mrec loaded M"));
  EXPECT_TRUE(net().Views()[0].visible());
}

TEST_F(AdNetworkTest, CreatingAViewAgainRestartsItsRetryClock) {
  Start(Settings(0.0));
  net().CreateBanner("B", AdViewPosition::TopCenter);
  RunTo(10.0);
  // The old retry would have come at 30.50. The new load fails at 10.50 instead, and its own retry
  // follows 30 s later at 40.50.
  net().CreateBanner("B", AdViewPosition::BottomCenter);  // the pending retry is dropped
  RunTo(45.0);
  EXPECT_THAT(Take(), ElementsAre("0.50 banner load_failed B NoFill", "10.50 banner load_failed B NoFill",
                                  "40.50 banner load_failed B NoFill"));
}

TEST_F(AdNetworkTest, ClicksReachOnlyWhatIsOnScreen) {
  Start(Settings(1.0));
  net().CreateBanner("B", AdViewPosition::TopCenter);
  net().LoadInterstitial("I");
  At(0.5);
  net().Click(AdFormat::Banner, "B");  // loaded but not shown
  net().ShowInterstitial("I");
  // Counts although the display has not been reported yet: the ad holds the screen from the show
  // on, and the click is delivered after displayed.
  net().Click(AdFormat::Interstitial, "I");
  // The same unit name under another format matches nothing on screen, so this click is dropped.
  net().Click(AdFormat::Rewarded, "I");
  At(0.6);
  EXPECT_THAT(Take(), ElementsAre("0.50 banner loaded B", "0.50 interstitial loaded I",
                                  "0.60 interstitial displayed I",
                                  "0.60 interstitial revenue_paid I",
                                  "0.60 interstitial clicked I"));
}

// Collects 64 fill results, one per round. Without load latency, the update at i answers the load
// made just before it.
std::vector<bool> FillsWithSeed(std::uint64_t seed) {
  AdNetworkSettings s = Settings(0.5);
  s.seed = seed;
  s.load_latency = 0.0;
  SimulatedAdNetwork net(s);
  std::vector<bool> fills;
  net.interstitial.loaded.Add([&](const std::string&, const AdInfo&) { fills.push_back(true); });
  net.interstitial.loadFailed.Add(
      [&](const std::string&, const AdErrorInfo&) { fills.push_back(false); });
  for (int i = 0; i < 64; ++i) {
    net.LoadInterstitial("I");
    net.Update(i);
    net.ShowInterstitial("I");  // consumes a filled ad so the next load draws again
    net.CloseFullscreen();
    // Settles the show and the close, so that the next round starts with no ad ready or on screen.
    // A load made while an ad is still ready would deliver no event and shorten the result.
    net.Update(i + 0.5);
  }
  return fills;
}

TEST(AdNetworkDeterminism, TheSeedAloneDecidesTheFills) {
  const std::vector<bool> first = FillsWithSeed(7);
  ASSERT_EQ(first.size(), 64u);
  EXPECT_EQ(FillsWithSeed(7), first);
  EXPECT_NE(FillsWithSeed(8), first);
  // At a rate of 0.5 about 32 of 64 loads should fill. The bounds of 16 and 48 lie four standard
  // deviations away, and the fixed seed gives the same count on every run.
  const auto filled = std::count(first.begin(), first.end(), true);
  EXPECT_GT(filled, 16);
  EXPECT_LT(filled, 48);
}

TEST(AdNetworkTrace, EveryDeliveredEventWritesOneLine) {
  std::vector<nlohmann::json> lines;
  trace::Enable([&](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); }, {});
  AdNetworkSettings s = Settings(0.0);
  SimulatedAdNetwork net(s);
  net.Initialize();
  net.LoadRewardedAd("R");
  // One second covers both latencies, 0.25 for the start and 0.5 for the load, so a single update
  // delivers both events, the earlier one first.
  net.Update(1.0);
  // Ends tracing before the checks, because the sink refers to lines and must not stay installed
  // when the test returns.
  trace::Disable();

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "ad");
  EXPECT_EQ(lines[0]["event"], "initialised");
  EXPECT_EQ(lines[1]["format"], "rewarded");
  EXPECT_EQ(lines[1]["event"], "load_failed");
  EXPECT_EQ(lines[1]["unit"], "R");
  EXPECT_EQ(lines[1]["error"], "NoFill");
}

TEST(ActiveAdSdk, AnInstalledNetworkIsUninstalledWhenItGoesAway) {
  AdSdk& idle = AdSdk::Get();
  {
    // The block ends the network's life without an explicit uninstall. Afterwards Get() must
    // return the same object as before.
    SimulatedAdNetwork net;
    SetActiveAdSdk(&net);
    EXPECT_EQ(&AdSdk::Get(), &net);
  }
  EXPECT_EQ(&AdSdk::Get(), &idle);
}

TEST(AdErrorCodeNames, EveryCodeReadsBackFromItsName) {
  for (AdErrorCode code : {AdErrorCode::Unspecified, AdErrorCode::NoFill, AdErrorCode::AdLoadFailed,
                           AdErrorCode::NetworkError, AdErrorCode::NetworkTimeout,
                           AdErrorCode::NoNetwork, AdErrorCode::FullscreenAdAlreadyShowing,
                           AdErrorCode::FullscreenAdNotReady}) {
    EXPECT_EQ(AdErrorCodeFromName(AdErrorCodeName(code)), code) << AdErrorCodeName(code);
  }
  // Names are matched with their exact case.
  EXPECT_FALSE(AdErrorCodeFromName("nofill"));
}

}  // namespace
}  // namespace engine
