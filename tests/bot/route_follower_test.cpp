// The bot's place on its route: what it taps next in each scene, and when it
// is done.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bot/route_follower.h"

namespace {

// The captions of a scene are asked for in list order. "{mode}" stands for the chosen entry of
// modes, and "{level}" for the number of levels won plus one.
BotRoute TestRoute() {
  BotRoute route;
  route.scenes = {{"Menu", {"PLAY"}},
                  {"Levels", {"{mode}", "NEXT", "{level}", "SELECT"}},
                  {"Guns", {"SELECT"}}};
  route.modes = {"DUST", "FROST"};
  route.won_scene = "Fight";
  route.won_next = "NEXT";
  route.won_home = "HOME";
  route.home_scene = "Menu";
  return route;
}

// One look at the route in a scene: what it asks for, and whether that tap is
// then taken.
struct Look {
  const char* scene;
  const char* wants;  // null: nothing to do there now
  bool quit = false;
  bool taken = true;
};

// Walks `looks` in order, checking each step.
void Walk(RouteFollower& route, const std::vector<Look>& looks) {
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const Look& look = looks[i];
    SCOPED_TRACE("look " + std::to_string(i) + " in " + look.scene);
    const std::optional<RouteFollower::Step> step = route.Next(look.scene);
    if (!look.wants) {
      EXPECT_FALSE(step) << "asks for '" << step->caption << "'";
      continue;
    }
    ASSERT_TRUE(step);
    EXPECT_EQ(step->caption, look.wants);
    EXPECT_EQ(step->move == RouteFollower::Move::Quit, look.quit);
    EXPECT_EQ(step->after_last_gone, std::string(look.scene) == "Fight")
        << "a win is answered once its panel's last answer has gone";
    // Only Took moves the route on; Next can be asked again and gives the same step until then. A
    // quit step is not a tap, so it is not taken.
    if (look.taken && !look.quit) route.Took();
  }
}

TEST(BotRoute, GoesFromTheFrontDoorThroughItsLevelsAndHome) {
  // The 1 picks the second mode, FROST, and the 2 is the number of levels to win. The first win is
  // thus answered with NEXT and the second with HOME.
  RouteFollower route(TestRoute(), 1, 2);
  Walk(route, {{"Splash", nullptr},
               {"Menu", "PLAY"},
               {"Menu", nullptr},
               {"Levels", "FROST"},
               {"Levels", "NEXT"},
               {"Levels", "1"},
               {"Levels", "SELECT"},
               {"Levels", nullptr},
               {"Guns", "SELECT"},
               {"Fight", "NEXT"},
               {"Fight", "HOME"},
               {"Fight", nullptr},
               {"Menu", "PLAY", true}});
  // Each answer taken in the won scene counts as a win, whether it is NEXT or HOME.
  EXPECT_EQ(route.levelsWon(), 2);
}

TEST(BotRoute, WaitsOnAStepUntilItsTapIsTaken) {
  RouteFollower route(TestRoute(), 0, 5);
  // The first DUST is not taken, so it is asked for again before NEXT.
  Walk(route, {{"Levels", "DUST", false, false}, {"Levels", "DUST"}, {"Levels", "NEXT"}});
}

TEST(BotRoute, ASceneEnteredAgainStartsItsListAfresh) {
  RouteFollower route(TestRoute(), 0, 5);
  // The visit to Guns is what resets the Levels list; without it the next caption would be the
  // level number.
  Walk(route, {{"Levels", "DUST"}, {"Levels", "NEXT"}, {"Guns", "SELECT"}, {"Levels", "DUST"}});
}

TEST(BotRoute, PicksTheLevelAfterThoseWon) {
  RouteFollower route(TestRoute(), 0, 5);
  // Two wins are answered before the level list is reached, so "{level}" becomes 3.
  Walk(route, {{"Fight", "NEXT"},
               {"Fight", "NEXT"},
               {"Levels", "DUST"},
               {"Levels", "NEXT"},
               {"Levels", "3"}});
}

TEST(BotRoute, WithOneLevelToWinHeadsHomeFromTheFirstWin) {
  RouteFollower route(TestRoute(), 0, 1);
  // After the last win the scene lists no longer count: Levels asks for nothing, and Menu gives
  // its PLAY as a quit step.
  Walk(route, {{"Fight", "HOME"}, {"Levels", nullptr}, {"Menu", "PLAY", true}});
}

TEST(BotRoute, EndsTheRunOnlyOnceHomeWithEveryLevelWon) {
  RouteFollower route(TestRoute(), 0, 1);
  // The same Menu look gives a plain tap at first, when no level has been won, and a quit only at
  // the end.
  Walk(route, {{"Menu", "PLAY"}, {"Fight", "HOME"}, {"Guns", nullptr}, {"Menu", "PLAY", true}});
}

TEST(BotRoute, WithoutARouteTapsNothing) {
  RouteFollower route(BotRoute{}, 0, 5);
  Walk(route, {{"Menu", nullptr}, {"Fight", nullptr}, {"", nullptr}});
}

}  // namespace
