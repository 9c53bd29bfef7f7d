/*
 * Converts between Unix milliseconds and yyyymmdd dates through the C library's local time zone.
 */
#include "engine/sdk/local_calendar.h"

#include <ctime>

namespace engine {

namespace {
// Rounds down where C++ division truncates towards zero: FloorDiv(-1, 1000) is 0 - 1 = -1, the
// second before the epoch.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
}  // namespace

int LocalDateOf(std::int64_t unix_millis) {
  tzset();
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unix_millis, 1000));
  std::tm local{};
  localtime_r(&seconds, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::int64_t StartOfLocalDayAfter(int date) {
  tzset();
  std::tm local{};
  local.tm_year = date / 10000 - 1900;
  local.tm_mon = date / 100 % 100 - 1;
  local.tm_mday = date % 100 + 1;  // mktime carries a day past the month's end
  // -1 makes mktime work out itself whether daylight saving applies on that day.
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

}  // namespace engine
