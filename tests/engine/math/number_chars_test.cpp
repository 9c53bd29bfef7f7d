// Numbers read from text the way std::from_chars reads them, whichever library
// does the reading (the browser build has its own floating-point reader): the
// same value, the same stop and the same refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <system_error>

#include "engine/base/number_chars.h"
#include "support/case_names.h"

namespace {

struct FloatCase {
  const char* name;
  const char* text;
  std::errc error;
  std::size_t stop;  // characters read
  float value;       // when read
};

// Values that must survive from_chars exactly, and the texts it refuses.
const FloatCase kFloatCases[] = {
    {"Plain", "1.5", std::errc(), 3, 1.5f},
    {"Negative", "-2.25", std::errc(), 5, -2.25f},
    {"Exponent", "3e2", std::errc(), 3, 300.0f},
    {"StopsAtTheFirstNonNumber", "1.5abc", std::errc(), 3, 1.5f},
    {"HexadecimalIsTheZeroBeforeTheX", "0x10", std::errc(), 1, 0.0f},
    {"Subnormal", "1e-40", std::errc(), 5, 1e-40f},
    {"Infinity", "inf", std::errc(), 3, INFINITY},
    {"LeadingPlus", "+1", std::errc::invalid_argument, 0, 0.0f},
    {"LeadingSpace", " 1", std::errc::invalid_argument, 0, 0.0f},
    {"Empty", "", std::errc::invalid_argument, 0, 0.0f},
    {"Words", "abc", std::errc::invalid_argument, 0, 0.0f},
    {"PastTheLargestFloat", "1e40", std::errc::result_out_of_range, 4, 0.0f},
    {"BelowTheSmallestSubnormal", "1e-50", std::errc::result_out_of_range, 5, 0.0f},
};

class FloatFromText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFromText, ReadsAsFromCharsDoes) {
  const FloatCase& c = GetParam();
  const std::string text = c.text;
  float out = 7.0f;  // left as it is unless a value is read
  const auto [stop, error] = engine::FromChars(text.data(), text.data() + text.size(), out);
  EXPECT_EQ(error, c.error);
  if (c.error != std::errc::invalid_argument) {
    EXPECT_EQ(static_cast<std::size_t>(stop - text.data()), c.stop);
  }
  EXPECT_EQ(out, c.error == std::errc() ? c.value : 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatFromText, ::testing::ValuesIn(kFloatCases), testing_support::ByName());

TEST(NumberFromText, NanIsRead) {
  const std::string text = "nan";
  double out = 0.0;
  const auto result = engine::FromChars(text.data(), text.data() + text.size(), out);
  EXPECT_EQ(result.ec, std::errc());
  EXPECT_TRUE(std::isnan(out));
}

TEST(NumberFromText, TheShortestTextOfAFloatReadsBackAsADoubleOfTheSameValue) {
  const std::string text = "0.1";
  double out = 0.0;
  engine::FromChars(text.data(), text.data() + text.size(), out);
  EXPECT_EQ(out, 0.1);
}

TEST(NumberFromText, IntegersAreReadByTheStandardLibrary) {
  const std::string text = "-42x";
  int out = 0;
  const auto result = engine::FromChars(text.data(), text.data() + text.size(), out);
  EXPECT_EQ(result.ec, std::errc());
  EXPECT_EQ(out, -42);
  EXPECT_EQ(result.ptr, text.data() + 3);
}

}  // namespace
