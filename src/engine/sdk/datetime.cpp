/*
 * Formats Unix milliseconds as UTC text such as "1970-01-01 00:00:00", with no zone conversion and
 * the milliseconds dropped.
 */
#include <chrono>
#include <cstdio>

#include "platform/datetime.h"

std::string DateTime::ToString() const {
  using namespace std::chrono;
  const sys_time<milliseconds> moment{milliseconds{unixMillis}};
  // floor rounds towards the past, so -1 ms gives 1969-12-31 23:59:59, where truncation would give
  // day 0.
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(moment - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}
