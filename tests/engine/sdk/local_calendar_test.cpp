// Local dates follow the zone in TZ, including a zone changed while running
// and the days a clock change makes 23 or 25 hours long.
#include "engine/sdk/local_calendar.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace engine {
namespace {

// Sets TZ for one test and puts the old value back.
class ZoneTest : public ::testing::Test {
 protected:
  ZoneTest() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  ~ZoneTest() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
  }
  static void Zone(const char* tz) { setenv("TZ", tz, 1); }

 private:
  std::optional<std::string> saved_;
};

constexpr std::int64_t kHour = 3600 * 1000LL;
// 2026-03-08T00:00:00Z, the day New York moves its clocks forward.
constexpr std::int64_t kMarch8 = 1772928000000LL;

struct DateCase {
  const char* name;
  const char* tz;
  std::int64_t millis;
  int date;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }


class LocalDate : public ZoneTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(LocalDate, IsTheZonesCalendarDay) {
  Zone(GetParam().tz);
  EXPECT_EQ(LocalDateOf(GetParam().millis), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalDate,
    ::testing::Values(DateCase{"UtcMidnight", "UTC0", kMarch8, 20260308},
                      DateCase{"UtcLastMillisecondOfTheDayBefore", "UTC0", kMarch8 - 1, 20260307},
                      DateCase{"WestOfUtcStillYesterday", "EST5EDT,M3.2.0,M11.1.0", kMarch8 + 4 * kHour, 20260307},
                      DateCase{"WestOfUtcToday", "EST5EDT,M3.2.0,M11.1.0", kMarch8 + 5 * kHour, 20260308},
                      DateCase{"EastOfUtcAlreadyTomorrow", "JST-9", kMarch8 - 9 * kHour, 20260308},
                      DateCase{"BeforeTheEpoch", "UTC0", -1, 19691231},
                      DateCase{"YearEnd", "UTC0", 1798761599000LL, 20261231}),
    testing_support::ByName{});

TEST_F(ZoneTest, TheDayAfterBeginsAtTheZonesMidnight) {
  Zone("EST5EDT,M3.2.0,M11.1.0");
  // 2026-03-08 has 23 hours there: it began at 05:00Z and the next day at 04:00Z.
  EXPECT_EQ(StartOfLocalDayAfter(20260307), kMarch8 + 5 * kHour);
  EXPECT_EQ(StartOfLocalDayAfter(20260308), kMarch8 + 28 * kHour);
  Zone("UTC0");
  EXPECT_EQ(StartOfLocalDayAfter(20260228), 1772323200000LL);  // 2026-03-01T00:00:00Z
  EXPECT_EQ(StartOfLocalDayAfter(20261231), 1798761600000LL);  // 2027-01-01T00:00:00Z
}

TEST_F(ZoneTest, AZoneChangedWhileRunningIsHonoured) {
  Zone("UTC0");
  EXPECT_EQ(LocalDateOf(kMarch8 - kHour), 20260307);
  Zone("JST-9");
  EXPECT_EQ(LocalDateOf(kMarch8 - kHour), 20260308);
}

}  // namespace
}  // namespace engine
