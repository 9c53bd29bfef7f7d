// The calendar pays one prize per local calendar day, read from the clock the
// runtime gives, and keeps its panel in step with its keys.
#include "platform/daily_reward.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/content/library.h"
#include "engine/sdk/installed_services.h"
#include "engine/store/progress_store.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/template.h"
#include "platform/transform.h"
#include "support/case_names.h"
#include "support/context_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The LL suffix carries 64-bit arithmetic into the larger units. A day is 86,400,000 ms, and the
// 365 days used below would not fit in 32 bits.
constexpr std::int64_t kMinute = 60 * 1000LL;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-06-01T00:00:00Z.
constexpr std::int64_t kJune1 = 1780272000000LL;

// New York's local time (UTC-4 in June) on a June day (1-based).
constexpr std::int64_t June(int day, int hour, int minute = 0) {
  // Adding 4 turns the local hour into UTC: June(1, 9) is 13:00 UTC on June 1. Hours from 20 on
  // land on the next UTC date, which the time zone cases rely on.
  return kJune1 + (day - 1) * kDay + (hour + 4) * kHour + minute * kMinute;
}

// Days count from 0 here and in the claims, while the panel's texts count from 1: index 6, the
// 1500 CASH, is shown as day 7.
const std::vector<DailyRewardRecord> kWeek = {{"CASH", 200}, {"GOLD", 20}, {"CASH", 400}, {"GOLD", 40},
                                              {"CASH", 600}, {"GOLD", 80}, {"CASH", 1500}};

// A calendar on an empty store, in New York's zone, with the
// wall clock in the test's hands; every claim's day is kept in `paid`.
class CalendarTest : public testing_support::ContextWorld {
 protected:
  // The old TZ is saved before it is overwritten, because the variable belongs to the whole
  // process and later tests would inherit New York's zone.
  CalendarTest() {
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
    // The value spells out the daylight rules itself: UTC-5, one hour ahead from the second Sunday
    // in March to the first Sunday in November. June is therefore UTC-4, as June() assumes.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    context.WithTrace([this](std::string_view line) { trace_.push_back(nlohmann::json::parse(line)); })
        .WithStore(engine::ProgressStore::OpenInMemory());
    // The clock reads now_ at each call, so a test moves time just by assigning to it.
    engine::Installed().settings.wall_clock_millis = [this] { return now_; };
    calendar_ = &GameObject::Create("Calendar").AddComponent<DailyRewards>();
    calendar_->rewards = kWeek;
    calendar_->onClaimPrize.Add([this](int day) { paid_.push_back(day); });
  }
  // An empty saved_tz_ means TZ was not set at all, which is restored by removing it rather than
  // by setting it to an empty value.
  ~CalendarTest() override {
    if (saved_tz_) setenv("TZ", saved_tz_->c_str(), 1);
    else unsetenv("TZ");
  }

  // Claims at `when`; returns the days paid by this claim.
  std::vector<int> ClaimAt(std::int64_t when) {
    // The clock stays at `when` after the claim, so a later canClaim() or frame sees that time
    // until now_ is changed. Clearing paid_ first keeps earlier claims out of the result.
    now_ = when;
    paid_.clear();
    calendar_->ClaimPrize();
    return paid_;
  }
  std::vector<nlohmann::json> TraceOf(const std::string& ev) const {
    std::vector<nlohmann::json> found;
    // Each line is a copy, so erasing from it leaves trace_ whole. The frame and time fields are
    // dropped so that a test can compare the rest of the line exactly.
    for (nlohmann::json line : trace_) {
      if (line["ev"] != ev) continue;
      line.erase("frame");
      line.erase("t");
      found.push_back(line);
    }
    return found;
  }

  DailyRewards* calendar_ = nullptr;
  std::int64_t now_ = June(1, 9);
  std::vector<int> paid_;
  std::vector<nlohmann::json> trace_;

 private:
  std::optional<std::string> saved_tz_;
};

TEST_F(CalendarTest, TheFirstClaimPaysDayZeroAndWritesTheCalendarsOwnKeys) {
  EXPECT_TRUE(calendar_->canClaim());
  EXPECT_EQ(calendar_->nextDay(), 0);
  EXPECT_THAT(ClaimAt(June(1, 9)), ElementsAre(0));
  EXPECT_EQ(Prefs::GetInt("DailyRewards.NextDay", -1), 1);
  // The date is stored as one number, year * 10000 + month * 100 + day, so later dates are larger
  // numbers. The default of -1 tells a missing key from a stored value.
  EXPECT_EQ(Prefs::GetInt("DailyRewards.LastClaimDate", -1), 20260601);
  EXPECT_THAT(TraceOf("daily_reward"),
              ElementsAre(nlohmann::json{{"ev", "daily_reward"}, {"day", 0}, {"unit", "CASH"}, {"amount", 200}}));
}

// Two claim times and whether the second one pays. The first is expected to pay day 0 in each
// case.
struct SecondClaim {
  const char* name;
  std::int64_t first, second;
  bool paid;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const SecondClaim& c, std::ostream* os) { *os << c.name; }


class ASecondClaim : public CalendarTest, public ::testing::WithParamInterface<SecondClaim> {};

TEST_P(ASecondClaim, IsPaidOnlyOnALaterLocalDate) {
  ASSERT_THAT(ClaimAt(GetParam().first), ElementsAre(0));
  // canClaim() is asked before the second claim, since a paid claim would change its answer. A
  // refused claim must also leave nextDay() at 1.
  now_ = GetParam().second;
  EXPECT_EQ(calendar_->canClaim(), GetParam().paid);
  EXPECT_EQ(ClaimAt(GetParam().second), GetParam().paid ? std::vector<int>{1} : std::vector<int>{});
  EXPECT_EQ(calendar_->nextDay(), GetParam().paid ? 2 : 1);
}

// Only the local date counts. June(1, 19) is 23:00 UTC on June 1 and June(1, 21) is 01:00 UTC on
// June 2, yet both are June 1 in New York, so the second claim pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Dates, ASecondClaim,
    ::testing::Values(
        SecondClaim{"SameDayMorningAndNight", June(1, 0, 5), June(1, 23, 59), false},
        SecondClaim{"JustAfterLocalMidnight", June(1, 23, 50), June(2, 0, 10), true},
        // 22:00 and 02:00 in New York are on either side of midnight in UTC.
        SecondClaim{"UtcDateChangedButNotTheLocalOne", June(1, 19), June(1, 21), false},
        SecondClaim{"ClockTurnedBackADay", June(5, 12), June(4, 12), false},
        SecondClaim{"ClockTurnedBackAYear", June(5, 12), June(5, 12) - 365 * kDay, false}),
    testing_support::ByName{});

TEST_F(CalendarTest, AClockTurnedBackWaitsForTheDayAfterTheLastClaim) {
  ClaimAt(June(5, 12));
  EXPECT_THAT(ClaimAt(June(3, 12)), IsEmpty());
  // The last claim's date is kept, not the earlier one the clock showed.
  EXPECT_EQ(Prefs::GetInt("DailyRewards.LastClaimDate"), 20260605);
  // June 5 at 23:00 is later than the last claim but still on its date, so it is refused. The
  // first minute of June 6 pays, with no need for 24 hours to pass.
  EXPECT_THAT(ClaimAt(June(5, 23)), IsEmpty());
  EXPECT_THAT(ClaimAt(June(6, 0)), ElementsAre(1));
}

TEST_F(CalendarTest, MissedDaysContinueTheCycleAndItWrapsAfterTheSeventhDay) {
  EXPECT_THAT(ClaimAt(June(1, 9)), ElementsAre(0));
  EXPECT_THAT(ClaimAt(June(9, 9)), ElementsAre(1));  // a week missed: no reset
  std::vector<int> days;
  // Six claims on June 10 to 15 pay days 2 to 6 and then 0 again. at(0) throws if a claim paid
  // nothing, so a skipped day cannot go unnoticed.
  for (int d = 10; d <= 15; ++d) days.push_back(ClaimAt(June(d, 9)).at(0));
  EXPECT_THAT(days, ElementsAre(2, 3, 4, 5, 6, 0));
  EXPECT_EQ(calendar_->nextDay(), 1);
}

// With seven prizes, day 15 gives 15 - 14 = 1, the 20 GOLD. Day -1 must give the last prize, index
// 6, although C++'s % yields -1 there, so the remainder has to be brought back into range.
TEST_F(CalendarTest, GetRewardTakesTheDayModuloTheCycle) {
  const struct {
    int day;
    const char* unit;
    int reward;
  } cases[] = {{0, "CASH", 200}, {6, "CASH", 1500}, {7, "CASH", 200}, {15, "GOLD", 20}, {-1, "CASH", 1500}};
  for (const auto& c : cases) {
    const DailyRewardRecord prize = calendar_->GetReward(c.day);
    EXPECT_EQ(prize.unit, c.unit) << c.day;
    EXPECT_EQ(prize.reward, c.reward) << c.day;
  }
}

// An empty table leaves no length to take a modulo by. The lookup gives a blank record instead,
// and a refused claim writes no date, so it does not use up the day.
TEST_F(CalendarTest, AnEmptyTableHasNothingToLookUpOrClaim) {
  calendar_->rewards.clear();
  const DailyRewardRecord prize = calendar_->GetReward(3);
  EXPECT_EQ(prize.unit, "");
  EXPECT_EQ(prize.reward, 0);
  EXPECT_FALSE(calendar_->canClaim());
  EXPECT_THAT(ClaimAt(June(1, 9)), IsEmpty());
  EXPECT_FALSE(Prefs::HasKey("DailyRewards.LastClaimDate"));
}

TEST_F(CalendarTest, AStoredDayPastAShorterTableIsTakenModuloIt) {
  // 9 modulo the 3 remaining prizes is 0. After the claim the key holds 1, not 10, so the stored
  // day is back within the table.
  Prefs::SetInt("DailyRewards.NextDay", 9);
  calendar_->rewards.resize(3);
  EXPECT_EQ(calendar_->nextDay(), 0);
  EXPECT_THAT(ClaimAt(June(1, 9)), ElementsAre(0));
  EXPECT_EQ(Prefs::GetInt("DailyRewards.NextDay"), 1);
}

TEST_F(CalendarTest, ASecondCalendarRemovesItselfAndTheFirstStaysTheInstance) {
  EXPECT_EQ(DailyRewards::instance(), calendar_);
  GameObject& other = GameObject::Create("Other");
  other.AddComponent<DailyRewards>();
  // The extra component is looked for only after a frame, so the test does not require it to
  // vanish during AddComponent.
  Frames(1);
  EXPECT_EQ(other.GetComponent<DailyRewards>(), nullptr);
  EXPECT_EQ(DailyRewards::instance(), calendar_);
  // Once the first is gone, a new one is the instance.
  Object::DestroyNow(calendar_->gameObject());
  // calendar_ points to a destroyed component from here on and must not be used again in this
  // test.
  EXPECT_EQ(DailyRewards::instance(), nullptr);
  DailyRewards& next = GameObject::Create("Next").AddComponent<DailyRewards>();
  EXPECT_EQ(DailyRewards::instance(), &next);
}

// A panel of seven days, each with its Amount, Claimed and Next children.
class CalendarPanelTest : public CalendarTest {
 protected:
  // The calendar gets its day objects in order, so the position in `days` is the day's index:
  // "Day1" is index 0. The children are told apart by name, and only Amount needs a Text.
  CalendarPanelTest() {
    for (int i = 0; i < 7; ++i) {
      GameObject& day = GameObject::Create("Day" + std::to_string(i + 1));
      for (const char* name : {"Amount", "Claimed", "Next"}) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&day.transform());
        // The std::string makes this compare characters; two plain char pointers would compare
        // addresses.
        if (std::string(name) == "Amount") child.AddComponent<Text>();
      }
      calendar_->days.push_back(&day);
    }
    button_ = &GameObject::Create("Claim").AddComponent<Button>();
    status_ = &GameObject::Create("Status").AddComponent<Text>();
    calendar_->claimButton = button_;
    calendar_->statusText = status_;
  }

  // The child must exist, since the result of Find is used unchecked.
  bool Mark(int day, const char* name) const {
    return calendar_->days[day]->transform().Find(name)->gameObject().activeSelf();
  }
  std::vector<int> Marked(const char* name) const {
    std::vector<int> days;
    for (int i = 0; i < 7; ++i)
      if (Mark(i, name)) days.push_back(i);
    return days;
  }

  Button* button_ = nullptr;
  Text* status_ = nullptr;
};

TEST_F(CalendarPanelTest, ShowsThePrizesTheClaimedDaysAndTheNextOne) {
  Frames(1);
  std::vector<std::string> amounts;
  for (const auto& day : calendar_->days) amounts.push_back(day->transform().Find("Amount")->gameObject().GetComponent<Text>()->text());
  EXPECT_THAT(amounts, ElementsAre("200 CASH", "20 GOLD", "400 CASH", "40 GOLD", "600 CASH", "80 GOLD", "1500 CASH"));
  EXPECT_THAT(Marked("Claimed"), IsEmpty());
  EXPECT_THAT(Marked("Next"), ElementsAre(0));
  EXPECT_TRUE(button_->interactable);
  EXPECT_EQ(status_->text(), "DAY 1 IS READY");

  ClaimAt(June(1, 9));
  // June() takes no seconds, so 27 s are added by hand. From 18:47:27 to midnight is 05:12:33, the
  // countdown expected below.
  ClaimAt(June(2, 18, 47) + 27 * 1000);
  Frames(1);
  EXPECT_THAT(Marked("Claimed"), ElementsAre(0, 1));
  EXPECT_THAT(Marked("Next"), ElementsAre(2));
  EXPECT_FALSE(button_->interactable);
  EXPECT_EQ(status_->text(), "NEXT PRIZE IN 05:12:33");

  // At exactly local midnight the prize is ready, and one frame is enough to switch the button and
  // the text without a new claim.
  now_ = June(3, 0);
  Frames(1);
  EXPECT_TRUE(button_->interactable);
  EXPECT_EQ(status_->text(), "DAY 3 IS READY");
}

TEST_F(CalendarPanelTest, AfterAClockTurnedBackTheCountdownRunsToTheDayAfterTheLastClaim) {
  ClaimAt(June(5, 12));
  now_ = June(4, 23);
  Frames(1);
  EXPECT_FALSE(button_->interactable);
  // From June 4 at 23:00 to the start of June 6 is one hour plus a full day. The text shows 25
  // hours rather than wrapping at 24.
  EXPECT_EQ(calendar_->secondsUntilClaim(), 25 * 3600.0);
  EXPECT_EQ(status_->text(), "NEXT PRIZE IN 25:00:00");
}

TEST_F(CalendarPanelTest, AfterTheSeventhDayTheCycleShowsFromTheStart) {
  // The seventh claim brings the next day back to 0, so no day stays marked as claimed, not even
  // the one just paid.
  for (int d = 1; d <= 7; ++d) ClaimAt(June(d, 9));
  Frames(1);
  EXPECT_THAT(Marked("Claimed"), IsEmpty());
  EXPECT_THAT(Marked("Next"), ElementsAre(0));
}

}  // namespace

namespace {

// The same calendar described as content: its days, button and status text are given by object
// name, and the button's click names the ClaimPrize operation.
constexpr const char* kPanel[][2] = {{"Panel", R"({
  "name": "Panel",
  "components": [{
    "type": "DailyRewards",
    "rewards": [{"unit": "CASH", "reward": 200}, {"unit": "GOLD", "reward": 20}],
    "days": ["Day1", "Day2"], "claimButton": "Claim", "statusText": "Status"
  }],
  "children": [
    {"name": "Day1", "children": [{"name": "Amount", "components": [{"type": "Text"}]},
                                  {"name": "Claimed"}, {"name": "Next"}]},
    {"name": "Day2", "children": [{"name": "Amount", "components": [{"type": "Text"}]},
                                  {"name": "Claimed"}, {"name": "Next"}]},
    {"name": "Claim", "components": [
      {"type": "Button", "onClick": [{"target": "", "component": "DailyRewards", "op": "ClaimPrize"}]}]},
    {"name": "Status", "components": [{"type": "Text"}]}
  ]
})"}};

class CalendarInContent : public testing_support::ContextWorld {
 protected:
  CalendarInContent() {
    UseTemplates(kPanel);
    context.WithStore(engine::ProgressStore::OpenInMemory());
    // The clock stands still, so both clicks in the test fall on one date whatever zone the
    // process runs in.
    engine::Installed().settings.wall_clock_millis = [] { return June(1, 9); };
    FailOnProblems();
  }
};

TEST_F(CalendarInContent, ItsTableAndPanelComeFromContentAndTheButtonClaims) {
  GameObject& panel = Instantiate(*engine::Content().FindTemplate("Panel"));
  DailyRewards* calendar = DailyRewards::instance();
  ASSERT_NE(calendar, nullptr);
  std::vector<int> paid;
  calendar->onClaimPrize.Add([&](int day) { paid.push_back(day); });
  EXPECT_EQ(calendar->GetReward(1).unit, "GOLD");
  EXPECT_EQ(calendar->GetReward(1).reward, 20);
  Frames(1);
  Text* status = panel.transform().Find("Status")->gameObject().GetComponent<Text>();
  EXPECT_EQ(status->text(), "DAY 1 IS READY");
  EXPECT_EQ(panel.transform().Find("Day2/Amount")->gameObject().GetComponent<Text>()->text(), "20 GOLD");
  Button* claim = panel.transform().Find("Claim")->gameObject().GetComponent<Button>();
  claim->Click();
  EXPECT_THAT(paid, ElementsAre(0));
  // The button's state is read after a frame, when the panel has had time to follow the claim.
  Frames(1);
  EXPECT_FALSE(claim->interactable);
  // Setting this by hand lets the second click past the button, so it is the calendar's own date
  // check that has to refuse the claim.
  claim->interactable = true;  // a press that slips through still pays nothing
  claim->Click();
  EXPECT_THAT(paid, ElementsAre(0));
}

}  // namespace
