/*
 * Checks when the cover plan hides the bot, by feeding one plan a row of moments and comparing its
 * answer to each. The plan keeps state between updates, so the order of the steps in a case
 * matters and each case gets a plan of its own. Time comes in with the step, so no clock or world
 * is needed.
 */
#include "bot/cover_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kRetreat = 0.6f;
constexpr double kCover = 2.5;

struct Step {
  double now;
  float health;
  bool exposed;
  bool short_magazine;
  bool hides;  // what the plan answers
};

struct PlanCase {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class CoverPlanSteps : public ::testing::TestWithParam<PlanCase> {};

TEST_P(CoverPlanSteps, AnswersEachMoment) {
  CoverPlan plan(kRetreat, kCover);
  for (const Step& step : GetParam().steps) {
    EXPECT_EQ(plan.Update({step.now, step.health, step.exposed, step.short_magazine}), step.hides)
        << "at " << step.now << " s";
  }
}

// A hit at 1 s with 2.5 s of cover hides until 3.5 s, and another at 3 s moves the end to 5.5 s. A
// magazine that stays short lets go at 8 s, a limit the plan holds itself, since the constructor
// is given only the retreat health and the cover time.
INSTANTIATE_TEST_SUITE_P(
    Bot, CoverPlanSteps,
    ::testing::Values(
        PlanCase{"AHitAboveTheRetreatHealthFightsOn", {{0, 1.0f, true, false, false}, {1, 0.65f, true, false, false}}},
        PlanCase{"AHitBelowItHidesForTheCoverTime",
                 {{0, 0.65f, true, false, false},
                  {1, 0.55f, true, false, true},
                  {3.4, 0.55f, false, false, true},
                  {3.5, 0.55f, false, false, false}}},
        PlanCase{"AHitInCoverCountsTheTimeAgain",
                 {{0, 0.65f, true, false, false},
                  {1, 0.55f, true, false, true},
                  {3, 0.5f, true, false, true},
                  {5.4, 0.5f, false, false, true},
                  {5.5, 0.5f, false, false, false}}},
        PlanCase{"LowWithoutAHitFightsOn", {{0, 0.3f, true, false, false}, {5, 0.3f, true, false, false}}},
        PlanCase{"ARisingBarIsNoHit",  // a continue paid, a new level
                 {{0, 0.0f, true, false, false}, {1, 1.0f, true, false, false}, {2, 0.4f, true, false, true}}},
        PlanCase{"ShortOfRoundsInALineOfFireHidesUntilReloaded",
                 {{0, 1.0f, true, true, true},
                  {5, 1.0f, false, true, true},
                  {6, 1.0f, false, false, false}}},
        PlanCase{"AMagazineThatDoesNotFillStillLetsItOut",
                 {{0, 1.0f, true, true, true}, {7.9, 1.0f, false, true, true}, {8, 1.0f, false, true, false}}},
        PlanCase{"ShortOfRoundsOutOfEveryLineOfFireStays", {{0, 1.0f, false, true, false}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CoverPlan, WithoutCoverFightsOnForAWhileThenLooksAgain) {
  CoverPlan plan(kRetreat, kCover);
  ASSERT_TRUE(plan.Update({0, 1.0f, true, true}));
  // Tells the plan that no place was found. It stops hiding at once and refuses at 1 s and 2 s,
  // even after a hit, but is ready to look again by 3.5 s.
  plan.NoCover(0);
  EXPECT_FALSE(plan.hiding());
  EXPECT_FALSE(plan.Update({1, 1.0f, true, true}));
  EXPECT_FALSE(plan.Update({2, 0.5f, true, true})) << "a hit while it waits";
  EXPECT_TRUE(plan.Update({3.5, 0.5f, true, true}));
}

}  // namespace
