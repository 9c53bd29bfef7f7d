#pragma once
// JSON that comes from outside the program: content, settings, input scripts,
// remote replies. Parsed with a nesting limit, and quoted in messages only as
// a short excerpt.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Far beyond what any of our files needs, far below what the recursive parts
// of the library (copy, dump, compare) can take on a thread's stack.
inline constexpr int kMaxJsonNesting = 256;

struct ParsedJson {
  nlohmann::json value;                  // discarded when there is a fault
  std::string fault;                     // empty when the text was accepted
  std::optional<std::size_t> offset;     // where the fault is, when known (0-based)
  bool too_deep = false;                 // the fault is nesting past the limit
  explicit operator bool() const { return fault.empty(); }
};

// Text nested deeper than kMaxJsonNesting is refused before any value is built.
ParsedJson ParseJson(std::string_view text);

// "line 2, column 16" of a byte offset in `text`.
std::string LineAndColumn(std::string_view text, std::size_t offset);

// At most about 80 characters of `text`, ending in "…" when cut.
std::string ExcerptText(std::string_view text);
// The same of a value's JSON.
std::string Excerpt(const nlohmann::json& value);

}  // namespace engine
