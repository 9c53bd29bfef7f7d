#pragma once
// Shared reading of a game session for the ad and remote-configuration tests:
// frames of log and ad lines, the banner and MREC views, the rewarded request
// as screens make it, and fixtures that start with no class-wide handlers.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "engine/sdk/simulated_ad_network.h"
#include "support/game_session.h"

namespace ads_tests {

using testing_support::GameSession;

constexpr int kFps = 60;  // headless sessions step at this rate

// The reward and currency lists are class-wide and outlive a session; a
// handler left from another test would point into its dead frame.
template <class Base>
class FreshNotifications : public Base {
 protected:
  void SetUp() override { ClearAll(); }
  void TearDown() override { ClearAll(); }

 private:
  static void ClearAll() {
    ApplovinMasterScript::rewardEvent.Clear();
    AdsCaller::_addcash.Clear();
    AdsCaller::_addGold.Clear();
    AdsCaller::_retrive.Clear();
  }
};
using AdsTest = FreshNotifications<::testing::Test>;
template <class Param>
using AdsTestWithParam = FreshNotifications<::testing::TestWithParam<Param>>;

// Names parameterised tests after their case's `name`.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& test) const {
    return test.param.name;
  }
};

inline ApplovinMasterScript& Controller() { return ApplovinMasterScript::Instance(); }

inline long long CurrentFrame(GameSession& game) { return game.world().clock().frame(); }

// Every frame that logged exactly `msg`, in order.
inline std::vector<long long> FramesOfLog(const GameSession& game, const std::string& msg) {
  std::vector<long long> frames;
  for (const auto& line : game.Events("log", "msg", msg)) frames.push_back(line["frame"]);
  return frames;
}

inline std::vector<long long> FramesOfLogStartingWith(const GameSession& game,
                                                      const std::string& prefix) {
  std::vector<long long> frames;
  for (const auto& line : game.Events("log")) {
    if (line["msg"].get<std::string>().rfind(prefix, 0) == 0) frames.push_back(line["frame"]);
  }
  return frames;
}

// Frames of the ad network's trace lines for one format ("interstitial",
// "rewarded", "appopen", "banner", "mrec") and event ("loaded", "displayed", ...).
inline std::vector<long long> FramesOfAd(const GameSession& game, const std::string& format,
                                         const std::string& event) {
  std::vector<long long> frames;
  for (const auto& line : game.Events("ad", "format", format)) {
    if (line["event"] == event) frames.push_back(line["frame"]);
  }
  return frames;
}

inline int SceneLoads(const GameSession& game, const std::string& name) {
  return static_cast<int>(game.Events("scene", "name", name).size());
}

// Whether `expected` appear among the log lines in this order (others may come between).
inline ::testing::AssertionResult LoggedInOrder(const GameSession& game,
                                                const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = game.LogLines();
  std::size_t next = 0;
  for (const std::string& line : lines) {
    if (next < expected.size() && line == expected[next]) ++next;
  }
  if (next == expected.size()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure()
                 << "missing, in order: \"" << expected[next] << "\"\nlog was:";
  for (const std::string& line : lines) failure << "\n  " << line;
  return failure;
}

inline const engine::AdViewState& View(GameSession& game, engine::AdFormat format) {
  for (const engine::AdViewState& view : game.session().ads().Views()) {
    if (view.format == format) return view;
  }
  ADD_FAILURE() << "no view of format " << engine::AdFormatName(format) << " was created";
  static const engine::AdViewState none{format, "", AdViewPosition::TopLeft};
  return none;
}
inline bool BannerVisible(GameSession& game) {
  return View(game, engine::AdFormat::Banner).visible();
}
inline bool MrecVisible(GameSession& game) { return View(game, engine::AdFormat::MRec).visible(); }

// The main menu shows the banner when it comes up; a test that starts from
// no view on screen takes it down again through the SDK.
inline void HideMenuBanner(GameSession& game) {
  game.session().ads().HideBanner(View(game, engine::AdFormat::Banner).unit);
  game.RunFrames(1);
}

inline bool ShowingFullscreen(GameSession& game, engine::AdFormat format) {
  const auto showing = game.session().ads().ShowingFullscreen();
  return showing && showing->format == format;
}

// Loads asked for from now on fill with this probability.
inline void SetFillRate(GameSession& game, double rate) {
  engine::AdNetworkSettings settings = game.session().ads().settings();
  settings.fill_rate = rate;
  game.session().ads().Configure(settings);
}

// The data folder's own settings layer; call from the session's configure step.
inline void WriteDataSettings(const engine::RunOptions& options, const nlohmann::json& settings) {
  std::ofstream(options.data_dir / "settings.json") << settings.dump();
}

inline GameObject& RewardedOverlay() {
  GameObject* overlay = Controller().rewardedadcanvas.get();
  if (!overlay) throw std::runtime_error("the ad controller has no rewarded overlay");
  return *overlay;
}

// A screen's rewarded request, in its order: drop earlier handlers, open the
// overlay, add this request's handler.
inline void RequestReward(std::function<void()> handler) {
  ApplovinMasterScript::rewardEvent.Clear();
  RewardedOverlay().SetActive(true);
  ApplovinMasterScript::rewardEvent.Add(std::move(handler));
}

}  // namespace ads_tests
