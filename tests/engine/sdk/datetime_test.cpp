/*
 * Checks that DateTime prints Unix milliseconds as UTC text and drops the fraction towards the
 * past, so -1 belongs to the last second of 1969.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, PrintsUtcToTheSecondRoundingDown) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "1970-01-01 00:00:00"},
      {1700000000123, "2023-11-14 22:13:20"},
      {-1, "1969-12-31 23:59:59"},
      {951782400000, "2000-02-29 00:00:00"},
      {253402300799999, "9999-12-31 23:59:59"},
  };
  for (const auto& [millis, text] : cases) EXPECT_EQ(DateTime{millis}.ToString(), text) << millis;
}

}  // namespace
