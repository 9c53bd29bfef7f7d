/*
 * Gives the floating-point overloads of FloatFromChars the behaviour of std::from_chars on top of
 * strtof, strtod and strtold. Read turns away what those functions accept and from_chars does not,
 * parses a copy, and translates the end pointer and errno into a from_chars_result.
 */
#include "engine/base/number_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

template <class T>
T ReadWith(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
  else if constexpr (std::is_same_v<T, double>) return std::strtod(text, end);
  else return std::strtold(text, end);
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& out) {
  const std::from_chars_result none{first, std::errc::invalid_argument};
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') return none;
  // The C functions read up to a null, which the range [first, last) need not have, so they get a
  // terminated copy.
  std::string text(first, last);
  // from_chars reads "0x1p3" as the 0 before the x.
  const std::size_t digits = text[0] == '-' ? 1 : 0;
  // For "-0x1p3" digits is 1, the copy is cut to "-0", and the result is -0 with the stop at the
  // x.
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
    text.resize(digits + 1);
  char* end = nullptr;
  // The C functions set errno on a range error but never reset it, so an old ERANGE would be taken
  // for this call's.
  errno = 0;
  const T value = ReadWith<T>(text.c_str(), &end);
  if (end == text.c_str()) return none;
  // The end pointer lies in the copy; its offset is carried over to the caller's text.
  const char* stop = first + (end - text.c_str());
  // Below the smallest subnormal or past the largest value; subnormals themselves are read.
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
  return Read(first, last, out);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& out) {
  return Read(first, last, out);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, long double& out) {
  return Read(first, last, out);
}

}  // namespace engine
