/*
 * Forwards the three floating-point overloads behind FromChars to std::from_chars, for C++
 * libraries that provide them.
 */
#include "engine/base/number_chars.h"

namespace engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
  return std::from_chars(first, last, out);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, long double& out) {
  return std::from_chars(first, last, out);
}

}  // namespace engine
