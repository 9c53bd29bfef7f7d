#pragma once
// The game's own number-to-text rules (not printf). Floats keep 7 significant digits,
// doubles 15; rounding is half away from zero; the minus sign is ASCII '-' and a value
// that reads as zero has no sign. Non-finite values read "NaN", "Infinity", "-Infinity".
#include <string>

namespace Format {

// Fixed point with `decimals` digits after the point ("f0", "f2"): 45.5f -> "46",
// 1.005f -> "1.01" (its 7 digits read 1.005000).
std::string Fixed(float v, int decimals);
std::string Fixed(double v, int decimals);

// "{0:00}": rounded to a whole number, at least `digits` digits, sign in front:
// 5 -> "05", -5 -> "-05", 123 -> "123".
std::string Padded(double v, int digits = 2);

// Shortest general form: 30 -> "30", 0.1f -> "0.1", 1/3.f -> "0.3333333"; exponent form
// below 1E-04 and from 1E+07 (1E+15 for doubles): "1E-05", "1.234568E+07".
std::string Str(float v);
std::string Str(double v);
std::string Str(int v);
std::string Str(bool v);
// A string literal would otherwise quietly convert to bool and read "True".
std::string Str(const char*) = delete;

}  // namespace Format
