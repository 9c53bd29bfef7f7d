// Paying a claimed day: the unit names exactly, the balance and the main
// menu's label, and the handler attached only while the panel is enabled.
#include "menus/DailyReward.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "game/menus/menu_session.h"
#include "platform/daily_reward.h"
#include "platform/store.h"
#include "support/case_names.h"

namespace menu_tests {
namespace {

// Claims prizes in a running menu session and reads the balance from the data manager, the saved
// keys and the header labels. A test starts the session, opens the panel and runs a frame before
// it asks for the calendar instance. A claim is then made by raising the calendar's event with a
// day index counted from 0, or by clicking the real button. The balances start at 0, so whatever
// is read afterwards was paid by the claim.
constexpr const char* kCalendar = "Canvas/DailyReward";

// Both balances are expected in each case, so a prize paid into the wrong currency fails too.
struct PrizeCase {
  const char* name;
  const char* unit;
  int amount;
  int cash_paid;
  int gold_paid;
};

// GoogleTest finds this through the struct's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.name; }

class Prize : public MenuTestWithParam<PrizeCase> {};

TEST_P(Prize, IsPaidInTheUnitItNamesExactly) {
  const PrizeCase& c = GetParam();
  Start();
  Menu().DailyRewardUI();
  game().RunFrames(1);
  DailyRewards* calendar = DailyRewards::instance();
  ASSERT_NE(calendar, nullptr);
  // The tested prize sits at index 1 behind a decoy; paying index 0 by mistake would show up as 5
  // gold.
  calendar->rewards = {{"GOLD", 5}, {c.unit, c.amount}};
  // The checks follow without a frame, so balance, saved keys and labels must all be updated
  // inside this call.
  calendar->onClaimPrize.Invoke(1);
  EXPECT_EQ(DataManager::instance->Cash, c.cash_paid);
  EXPECT_EQ(DataManager::instance->Gold, c.gold_paid);
  EXPECT_EQ(Prefs::GetInt("Cash", 0), c.cash_paid);
  EXPECT_EQ(Prefs::GetInt("Gold", 0), c.gold_paid);
  EXPECT_EQ(Label("Canvas/Header/Cash/Amount"), std::to_string(c.cash_paid));
  EXPECT_EQ(Label("Canvas/Header/Gold/Amount"), std::to_string(c.gold_paid));
}

// Case matters: "cash" with 100 leaves both balances at 0, as does a unit that is neither of the
// two.
INSTANTIATE_TEST_SUITE_P(Units, Prize,
                         ::testing::Values(PrizeCase{"Cash", "CASH", 100, 100, 0},
                                           PrizeCase{"Gold", "GOLD", 40, 0, 40},
                                           PrizeCase{"LowerCaseCash", "cash", 100, 0, 0},
                                           PrizeCase{"MixedCaseGold", "Gold", 40, 0, 0},
                                           PrizeCase{"OtherUnit", "GEMS", 9, 0, 0},
                                           PrizeCase{"EmptyUnit", "", 9, 0, 0}),
                         testing_support::ByName());

TEST_F(MenuTest, TheCalendarHoldsTheWeekOfPrizes) {
  Start();
  Menu().DailyRewardUI();
  game().RunFrames(1);
  const DailyRewards* calendar = DailyRewards::instance();
  ASSERT_NE(calendar, nullptr);
  const std::pair<const char*, int> week[] = {{"CASH", 200}, {"GOLD", 20}, {"CASH", 400}, {"GOLD", 40},
                                              {"CASH", 600}, {"GOLD", 80}, {"CASH", 1500}};
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ(calendar->GetReward(day).unit, week[day].first) << "day " << day + 1;
    EXPECT_EQ(calendar->GetReward(day).reward, week[day].second) << "day " << day + 1;
  }
}

TEST_F(MenuTest, TheClaimButtonOnAFreshStorePaysDayOneOnceAndRefreshesTheMenu) {
  Start();
  At<Button>("Canvas/Right/DailyReward")->Click();
  Settle();
  Button& claim = *At<Button>("Canvas/DailyReward/Card/Claim");
  // Stops here if the button can't be used, since the payment checks below would then say nothing
  // about the claim.
  ASSERT_TRUE(claim.interactable);
  claim.Click();
  game().RunFrames(1);
  EXPECT_EQ(DataManager::instance->Cash, 200);
  EXPECT_EQ(Label("Canvas/Header/Cash/Amount"), "200");
  // A second payment would raise the balance from 200 to 400.
  claim.Click();  // the same day again
  game().RunFrames(1);
  EXPECT_EQ(DataManager::instance->Cash, 200);
  EXPECT_FALSE(claim.interactable);
}

TEST_F(MenuTest, AClosedCalendarPaysNothing) {
  Start();
  Menu().DailyRewardUI();
  game().RunFrames(1);
  DailyRewards* calendar = DailyRewards::instance();
  ASSERT_NE(calendar, nullptr);
  Menu().DailyRewardUI();  // hides the panel: its payer is disabled
  game().RunFrames(1);
  // Index 0 holds 200 cash in the week's list, so a handler still attached would leave a balance
  // other than 0.
  calendar->onClaimPrize.Invoke(0);
  EXPECT_EQ(DataManager::instance->Cash, 0);
}

}  // namespace
}  // namespace menu_tests
