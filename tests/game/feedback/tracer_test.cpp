// Which shots carry a tracer, and how a tracer's streak runs from muzzle to hit.
#include <gtest/gtest.h>

#include <vector>

#include "player/feedback/ShotFeedback.h"
#include "player/feedback/Tracer.h"
#include "support/case_names.h"

namespace {

// An interval between tracers and the shots it should mark; an empty list means tracers are off.
struct ShareCase {
  const char* name;
  int every;
  std::vector<int> tracer_shots;  // of shots 1..9
};

class TracerShare : public ::testing::TestWithParam<ShareCase> {};

// Shots count from 1, and the marked ones are a whole number of intervals after the first: with 3,
// shot 4 is marked because 4 - 1 = 3.
TEST_P(TracerShare, MarksTheFirstShotAndEveryNthAfterIt) {
  const ShareCase& c = GetParam();
  std::vector<int> marked;
  for (int shot = 1; shot <= 9; ++shot) {
    if (IsTracerShot(shot, c.every)) marked.push_back(shot);
  }
  EXPECT_EQ(marked, c.tracer_shots);
}

INSTANTIATE_TEST_SUITE_P(Shares, TracerShare,
                         ::testing::Values(ShareCase{"EveryThird", 3, {1, 4, 7}},
                                           ShareCase{"EveryShot", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           ShareCase{"EveryFifth", 5, {1, 6}},
                                           ShareCase{"OffAtZero", 0, {}},
                                           ShareCase{"OffWhenNegative", -2, {}}),
                         testing_support::ByName());

TEST(TracerShare, ShotZeroIsNotAShot) { EXPECT_FALSE(IsTracerShot(0, 3)); }

// Tail and head are fractions of the path from muzzle (0) to hit (1). The head arrives by half
// time while the tail is still under way, and the tail then closes the gap.
TEST(TracerStreak, LeavesTheMuzzleLongAndShrinksIntoTheHit) {
  const StreakSpan first = SpanAt(0.0f);
  EXPECT_EQ(first.tail, 0.0f);
  EXPECT_EQ(first.head, 0.0f);
  const StreakSpan early = SpanAt(0.2f);
  EXPECT_EQ(early.tail, 0.0f);
  EXPECT_GT(early.head, 0.4f);
  const StreakSpan arrived = SpanAt(0.5f);
  EXPECT_EQ(arrived.head, 1.0f);
  EXPECT_GT(arrived.tail, 0.0f);
  EXPECT_LT(arrived.tail, 1.0f);
  const StreakSpan end = SpanAt(1.0f);
  EXPECT_EQ(end.tail, 1.0f);
  EXPECT_EQ(end.head, 1.0f);
  // The tail may never move back or pass the head, or the streak would flip. Adding 0.05f
  // repeatedly may miss 1.0 by rounding, which is why the end is checked on its own above.
  float last_tail = 0.0f;
  for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
    const StreakSpan span = SpanAt(t);
    EXPECT_LE(span.tail, span.head) << "at " << t;
    EXPECT_GE(span.tail, last_tail) << "at " << t;
    last_tail = span.tail;
  }
}

}  // namespace
