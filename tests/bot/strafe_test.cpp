/*
 * Checks which side the strafe gives at each moment, with its sign for the side and zero for
 * standing still. The tests compare later answers with the first one, so they hold whichever side
 * it starts on.
 */
#include "bot/strafe.h"

#include <gtest/gtest.h>

namespace {

TEST(Strafe, ChangesSideEveryPeriod) {
  Strafe strafe(0.8);
  const float first = strafe.Side(0.0, true, true);
  ASSERT_NE(first, 0.0f);
  EXPECT_EQ(strafe.Side(0.7, true, true), first);
  EXPECT_EQ(strafe.Side(0.8, true, true), -first);
  EXPECT_EQ(strafe.Side(1.5, true, true), -first);
  EXPECT_EQ(strafe.Side(1.6, true, true), first);
}

TEST(Strafe, TurnsAtOnceFromABlockedSideAndKeepsTheNewOne) {
  Strafe strafe(0.8);
  const float first = strafe.Side(0.0, true, true);
  const bool left_blocked = first < 0.0f;
  // The two flags say whether left and right are free, so this blocks the side just taken. The
  // turn at 0.1 s puts the next change at 0.9 s, not at 0.8 s.
  EXPECT_EQ(strafe.Side(0.1, !left_blocked, left_blocked), -first);
  EXPECT_EQ(strafe.Side(0.8, true, true), -first) << "the period counts from the turn";
  EXPECT_EQ(strafe.Side(0.9, true, true), first);
}

TEST(Strafe, StandsWhenBothSidesAreBlocked) {
  Strafe strafe(0.8);
  EXPECT_EQ(strafe.Side(0.0, false, false), 0.0f);
  EXPECT_NE(strafe.Side(0.1, true, true), 0.0f);
}

}  // namespace
