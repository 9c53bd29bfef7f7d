#pragma once
// A finite number as a string of decimal digits, for text rules that round in decimal
// rather than in binary.
#include <string>

namespace engine {

// value = (negative ? -1 : 1) * 0.d1 d2 d3 ... * 10^point. No trailing zeros; zero has no
// digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Every binary float has an exact decimal expansion; a float widens to double exactly.
DecimalDigits ExactDigits(double finite);

// Both round half away from zero.
void RoundToSignificant(DecimalDigits& number, int significantDigits);
void RoundToFraction(DecimalDigits& number, int fractionDigits);

// Plain notation with exactly fractionDigits after the point; zero has no sign.
std::string FixedNotation(const DecimalDigits& number, int fractionDigits);

}  // namespace engine
