#include "engine/math/decimal_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Significant digits the exact expansion of |v| can have: v = M * 2^k with M < 2^53
// whole, which is M * 5^-k / 10^-k when k < 0.
int ExactDigitsBound(double magnitude) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int k = exponent - 53;
  const double digits = k >= 0 ? (53 + k) * 0.30103 : 53 * 0.30103 + -k * 0.69898;
  return static_cast<int>(digits) + 2;
}

void DropTrailingZeros(DecimalDigits& number) {
  const std::size_t last = number.digits.find_last_not_of('0');
  number.digits.resize(last == std::string::npos ? 0 : last + 1);
  if (number.digits.empty()) number = {};
}

// Keeps the first `keep` digits (fewer than there are), rounding half away from zero.
void RoundAt(DecimalDigits& number, std::size_t keep) {
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (up) {
    while (!number.digits.empty() && number.digits.back() == '9') number.digits.pop_back();
    if (number.digits.empty()) {
      number.digits.push_back('1');
      ++number.point;
    } else {
      ++number.digits.back();
    }
  }
  DropTrailingZeros(number);
}

}  // namespace

DecimalDigits ExactDigits(double finite) {
  DecimalDigits number;
  if (finite == 0.0) return number;
  number.negative = finite < 0.0;
  const double magnitude = std::fabs(finite);
  // Enough room for the longest expansion a double has (767 digits) and its exponent.
  std::array<char, 1100> text{};
  const char* end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                  std::chars_format::scientific, ExactDigitsBound(magnitude) - 1)
                        .ptr;
  // "d.ddd...e+XX" (no point when only one digit).
  const char* cursor = text.data();
  for (; cursor != end && *cursor != 'e'; ++cursor) {
    if (*cursor != '.') number.digits.push_back(*cursor);
  }
  number.point = std::atoi(cursor + 1) + 1;
  DropTrailingZeros(number);
  return number;
}

void RoundToSignificant(DecimalDigits& number, int significantDigits) {
  if (static_cast<int>(number.digits.size()) > significantDigits) {
    RoundAt(number, static_cast<std::size_t>(significantDigits));
  }
}

void RoundToFraction(DecimalDigits& number, int fractionDigits) {
  const int keep = number.point + fractionDigits;
  if (keep >= static_cast<int>(number.digits.size())) return;
  if (keep < 0) {
    number = {};
    return;
  }
  RoundAt(number, static_cast<std::size_t>(keep));
}

std::string FixedNotation(const DecimalDigits& number, int fractionDigits) {
  const int count = static_cast<int>(number.digits.size());
  const auto digitAt = [&](int position) {
    return position >= 0 && position < count ? number.digits[position] : '0';
  };
  std::string text = number.negative && count > 0 ? "-" : "";
  if (number.point <= 0) text += '0';
  for (int position = 0; position < number.point; ++position) text += digitAt(position);
  if (fractionDigits > 0) {
    text += '.';
    for (int i = 0; i < fractionDigits; ++i) text += digitAt(number.point + i);
  }
  return text;
}

}  // namespace engine
