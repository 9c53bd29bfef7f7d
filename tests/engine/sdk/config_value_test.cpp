/*
 * Checks how ConfigValue reads optional text as a bool and when it warns. Each test creates a
 * LogCapture before it reads a value, so the warnings that BooleanValue() causes collect in a
 * vector the test can inspect. Unreadable text still gives false, and the warning is what tells it
 * apart from a real false.
 */
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "platform/remote_config.h"

namespace {

TEST(ConfigValue, ReadsTruthValuesAndWarnsOnceForAnythingElse) {
  const struct {
    std::optional<std::string> text;
    bool expected;
    bool warns;
  } cases[] = {
      {"true", true, false},  {"TRUE", true, false},  {"1", true, false},
      {"Yes", true, false},   {"y", true, false},     {"On", true, false},
      {"false", false, false}, {"False", false, false}, {"0", false, false},
      {"no", false, false},   {"N", false, false},    {"off", false, false},
      {"", false, false},     {std::nullopt, false, false},
      {"maybe", false, true}, {"2", false, true},     {"1.0", false, true},
      {" true", false, true}, {"null", false, true},  {"{}", false, true},
  };
  testing_support::LogCapture log;
  std::vector<std::string>& warnings = log.warnings();
  for (const auto& c : cases) {
    // The capture spans the whole table, so it is emptied here to count one case's warnings only.
    warnings.clear();
    const std::string shown = c.text.value_or("<undefined>");
    EXPECT_EQ(ConfigValue("app_open", c.text).BooleanValue(), c.expected) << shown;
    // Stops the test on a mismatch, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u) << shown;
    if (c.warns) {
      EXPECT_NE(warnings[0].find("app_open"), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(*c.text), std::string::npos) << warnings[0];
    }
  }
}

TEST(ConfigValue, AWarningQuotesOnlyTheStartOfALongValue) {
  testing_support::LogCapture log;
  EXPECT_FALSE(ConfigValue("app_open", std::string(100'000, '[')).BooleanValue());
  ASSERT_EQ(log.warnings().size(), 1u);
  // The escaped bytes are a UTF-8 ellipsis, which marks where the quoted value was cut.
  EXPECT_NE(log.warnings()[0].find("[[[\xE2\x80\xA6"), std::string::npos) << log.warnings()[0];
  EXPECT_LT(log.warnings()[0].size(), 200u) << log.warnings()[0];
}

}  // namespace
