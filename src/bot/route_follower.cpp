/*
 * Turns a scene's name into the next caption to tap. Next can be asked repeatedly and gives the
 * same step until Took moves on, along the scene's list or, in the won scene, by counting a win.
 */
#include "bot/route_follower.h"

#include <utility>

RouteFollower::RouteFollower(BotRoute route, int mode, int levels)
    : route_(std::move(route)), mode_(mode), levels_(levels) {}

std::optional<RouteFollower::Step> RouteFollower::Next(const std::string& scene) {
  if (scene != scene_) {
    scene_ = scene;
    step_ = 0;
  }
  // The win on show is not counted yet: with levels_ at 5, won_ 0 to 3 give won_next and 4 gives
  // won_home.
  if (!route_.won_scene.empty() && scene == route_.won_scene && !heading_home_)
    return Step{Move::Tap, won_ + 1 < levels_ ? route_.won_next : route_.won_home, true};
  const auto taps = route_.scenes.find(scene);
  if (taps == route_.scenes.end()) return std::nullopt;
  if (heading_home_) {
    if (scene != route_.home_scene) return std::nullopt;
    return Step{Move::Quit, Fill(taps->second.front())};
  }
  if (step_ >= taps->second.size()) return std::nullopt;
  return Step{Move::Tap, Fill(taps->second[step_])};
}

void RouteFollower::Took() {
  if (!route_.won_scene.empty() && scene_ == route_.won_scene && !heading_home_) {
    ++won_;
    heading_home_ = won_ >= levels_;
    return;
  }
  ++step_;
}

std::string RouteFollower::Fill(const std::string& caption) const {
  if (caption == BotRoute::kMode) return route_.modes.at(static_cast<std::size_t>(mode_));
  // Counted from 1: with no wins yet the caption is "1".
  if (caption == BotRoute::kLevel) return std::to_string(won_ + 1);
  return caption;
}
