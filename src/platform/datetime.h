#pragma once
#include <cstdint>
#include <string>

// A moment in UTC, to the millisecond.
struct DateTime {
  std::int64_t unixMillis = 0;
  // "yyyy-MM-dd HH:mm:ss" in UTC.
  std::string ToString() const;
};
