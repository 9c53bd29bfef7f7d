// The game's number-to-text rules on top of exact decimal digits.
#include "platform/format.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/math/decimal_digits.h"

namespace {

// Digits kept before any text is made. They hide binary noise: 0.1f widens to 0.10000000149...,
// which at 7 digits is 0.1 again.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

std::optional<std::string> NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0.0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

// Rounds twice, and the order shows in the result: 1.005 is stored as 1.00499999999999989...,
// becomes 1.005 at 15 digits, then "1.01" at two decimals. A value that rounds away loses its sign
// too, so -0.4 at no decimals is "0".
std::string FixedText(double v, int significantDigits, int decimals) {
  if (auto text = NonFiniteText(v)) return *text;
  decimals = decimals < 0 ? 0 : decimals;
  engine::DecimalDigits number = engine::ExactDigits(v);
  engine::RoundToSignificant(number, significantDigits);
  engine::RoundToFraction(number, decimals);
  return engine::FixedNotation(number, decimals);
}

// Exponent form when the decimal exponent is below -4 or reaches the digit count.
std::string GeneralText(double v, int significantDigits) {
  // Must come first, as ExactDigits takes finite values only.
  if (auto text = NonFiniteText(v)) return *text;
  engine::DecimalDigits number = engine::ExactDigits(v);
  engine::RoundToSignificant(number, significantDigits);
  // Zero has no digits, so digits[0] below needs this exit.
  if (number.digits.empty()) return "0";
  const int count = static_cast<int>(number.digits.size());
  const int exponent = number.point - 1;
  if (exponent >= -4 && exponent < significantDigits) {
    // Asks for just the decimals the digits need: 1234.5 has 5 digits and point 4, so one decimal;
    // 1200 has 2 digits and point 4, so none.
    return engine::FixedNotation(number, count > number.point ? count - number.point : 0);
  }
  // With 7 digits, 12345678 becomes "1.234568E+07"; the exponent is padded to at least two digits.
  std::string text = number.negative ? "-" : "";
  text += number.digits[0];
  if (count > 1) text += "." + number.digits.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

}  // namespace

namespace Format {

std::string Fixed(float v, int decimals) { return FixedText(v, kFloatDigits, decimals); }
std::string Fixed(double v, int decimals) { return FixedText(v, kDoubleDigits, decimals); }

// Pads to a count of digits, with the zeros placed after the sign and the sign not counted: -5
// with 3 digits gives "-005". Longer numbers are not cut, and NaN and the infinities stay
// unpadded.
std::string Padded(double v, int digits) {
  std::string text = Fixed(v, 0);
  if (!std::isfinite(v)) return text;
  const std::size_t signLength = text[0] == '-' ? 1 : 0;
  const std::size_t length = text.size() - signLength;
  if (digits > 0 && length < static_cast<std::size_t>(digits)) {
    text.insert(signLength, static_cast<std::size_t>(digits) - length, '0');
  }
  return text;
}

std::string Str(float v) { return GeneralText(v, kFloatDigits); }
std::string Str(double v) { return GeneralText(v, kDoubleDigits); }
std::string Str(int v) { return std::to_string(v); }
std::string Str(bool v) { return v ? "True" : "False"; }

}  // namespace Format
