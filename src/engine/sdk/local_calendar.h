#pragma once
// Calendar days in the local time zone (TZ is read again on every call, so a
// zone changed while running is honoured). A date is the number yyyymmdd:
// later dates are larger numbers.
#include <cstdint>

namespace engine {

int LocalDateOf(std::int64_t unix_millis);
// The moment the local day after `date` begins (its first second, for a day
// that has no midnight).
std::int64_t StartOfLocalDayAfter(int date);

}  // namespace engine
