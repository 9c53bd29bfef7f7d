/*
 * Checks number-to-text conversion through tables of value, setting and expected string. Fixed and
 * Str first cut a value to the significant digits its type can be trusted for, seven for float and
 * fifteen for double, and then lay it out with fixed decimals or in a general form. Padded writes
 * a rounded whole number with leading zeros. The loops use EXPECT, so one bad row does not hide
 * the rows after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/format.h"

namespace {

struct FloatCase {
  float v;
  int decimals;
  const char* expected;
};

// Two roundings follow each other, first to seven significant digits and then to the requested
// decimals. 123456789.0f is stored as 123456792, whose first seven digits round to 1234568, and
// zeros fill the rest.
TEST(FormatFixed, FloatKeepsSevenDigitsThenRoundsHalfAwayFromZero) {
  const FloatCase cases[] = {
      {45.5f, 0, "46"},
      {46.5f, 0, "47"},
      {-2.5f, 0, "-3"},
      {0.5f, 0, "1"},
      {-0.5f, 0, "-1"},
      {0.456f * 100, 0, "46"},  // 45.59999847 reads 45.60000
      {-0.4f, 0, "0"},          // zero has no sign
      {-0.0f, 0, "0"},
      {-0.004f, 2, "0.00"},
      {1.005f, 2, "1.01"},  // 1.00499999523 reads 1.005000
      {0.005f, 2, "0.01"},
      {2.675f, 2, "2.68"},
      {0.125f, 2, "0.13"},  // an exact tie
      {-0.125f, 2, "-0.13"},
      {99.995f, 2, "100.00"},
      {3.0f, 2, "3.00"},
      {0.001f, 2, "0.00"},
      {12345665.0f, 0, "12345670"},  // ties at the seventh digit round away too
      {123456789.0f, 0, "123456800"},
      {1e10f, 1, "10000000000.0"},
      {0.1f, 10, "0.1000000000"},
      {7.5f, -1, "8"},  // no negative digit counts
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(Format::Fixed(c.v, c.decimals), c.expected) << c.v << " with " << c.decimals;
  }
}

struct DoubleCase {
  double v;
  int decimals;
  const char* expected;
};

// The first rounding can decide the second: 2.4999999999999996 becomes 2.50000000000000 at fifteen
// digits, and that tie rounds away to 3, where a direct rounding would give 2.
TEST(FormatFixed, DoubleKeepsFifteenDigits) {
  const DoubleCase cases[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {1.005, 2, "1.01"},  // 1.00499999999999989 reads 1.00500000000000
      {0.1 + 0.2, 2, "0.30"},
      {2.4999999999999996, 0, "3"},
      {-0.4, 0, "0"},
      {123456789.125, 2, "123456789.13"},
      {1e20, 0, "100000000000000000000"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(Format::Fixed(c.v, c.decimals), c.expected) << c.v << " with " << c.decimals;
  }
}

TEST(FormatFixed, NonFiniteValuesHaveNames) {
  EXPECT_EQ(Format::Fixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(Format::Fixed(std::numeric_limits<float>::infinity(), 0), "Infinity");
  EXPECT_EQ(Format::Fixed(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
  // A name is not padded, even though the width of 5 exceeds its three letters.
  EXPECT_EQ(Format::Padded(std::numeric_limits<double>::quiet_NaN(), 5), "NaN");
  EXPECT_EQ(Format::Str(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatPadded, ZeroPadsTheWholeNumberAfterTheSign) {
  // The decimals field holds the minimum digit count here. The sign is not counted in it, so -5 to
  // 2 digits is -05, and -0.4 rounds to a zero that loses its sign.
  const DoubleCase cases[] = {
      {5, 2, "05"},  {-5, 2, "-05"}, {123, 2, "123"}, {0, 2, "00"}, {-0.4, 2, "00"},
      {2.5, 2, "03"}, {-2.5, 2, "-03"}, {9.5, 2, "10"}, {75.9, 2, "76"}, {7, 3, "007"},
      {-7, 3, "-007"}, {7, 0, "7"},    {6000, 2, "6000"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(Format::Padded(c.v, c.decimals), c.expected) << c.v << " to " << c.decimals;
  }
  EXPECT_EQ(Format::Padded(1), "01");
}

struct StrCase {
  float v;
  const char* expected;
};

// Plain notation covers 0.0001 up to 9999999; 1e7 and 0.00001 switch to an exponent of at least
// two digits. Trailing zeros are dropped in both forms.
TEST(FormatStr, FloatUsesSevenDigitsAndTheGeneralForm) {
  const StrCase cases[] = {
      {30.0f, "30"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {-1.5f, "-1.5"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {100.0f, "100"},
      {123456.7f, "123456.7"},
      {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.000123456f, "0.000123456"},
      {-0.0000123f, "-1.23E-05"},
      {1e-10f, "1E-10"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
  };
  for (const StrCase& c : cases) EXPECT_EQ(Format::Str(c.v), c.expected) << c.expected;
}

// With fifteen digits the switch to an exponent moves up to 1e15, while the lower switch stays
// where float has it.
TEST(FormatStr, DoubleUsesFifteenDigits) {
  EXPECT_EQ(Format::Str(0.1), "0.1");
  EXPECT_EQ(Format::Str(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(Format::Str(2.5), "2.5");
  EXPECT_EQ(Format::Str(123456789012345.0), "123456789012345");
  EXPECT_EQ(Format::Str(1e15), "1E+15");
  EXPECT_EQ(Format::Str(1e-5), "1E-05");
  EXPECT_EQ(Format::Str(1e100), "1E+100");
  EXPECT_EQ(Format::Str(std::numeric_limits<double>::denorm_min()), "4.94065645841247E-324");
}

TEST(FormatStr, IntegersAndTruthValues) {
  EXPECT_EQ(Format::Str(0), "0");
  EXPECT_EQ(Format::Str(-42), "-42");
  EXPECT_EQ(Format::Str(1234567890), "1234567890");
  // INT_MIN has no positive counterpart in int, so its sign cannot be stripped by negating it as
  // an int.
  EXPECT_EQ(Format::Str(INT_MIN), "-2147483648");
  EXPECT_EQ(Format::Str(true), "True");
  EXPECT_EQ(Format::Str(false), "False");
}

}  // namespace
