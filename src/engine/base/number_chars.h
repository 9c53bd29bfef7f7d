#pragma once
// std::from_chars for integers and floating-point alike. The browser build's
// C++ library has no floating-point from_chars: number_chars_web.cpp reads
// those with the C library and the same rules (no leading space or '+', no
// hexadecimal, out-of-range values refused and `out` left as it was).
#include <charconv>
#include <type_traits>

namespace engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& out);
std::from_chars_result FloatFromChars(const char* first, const char* last, long double& out);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
  if constexpr (std::is_floating_point_v<T>) return FloatFromChars(first, last, out);
  else return std::from_chars(first, last, out);
}

}  // namespace engine
