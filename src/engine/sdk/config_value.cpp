/*
 * Reads a remote value's text as a boolean by looking up a lower-cased copy in two word lists;
 * text in neither list reads false and is logged.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/base/json_text.h"
#include "platform/log.h"
#include "platform/remote_config.h"

namespace {
constexpr std::array<std::string_view, 5> kTrue{"true", "1", "yes", "y", "on"};
constexpr std::array<std::string_view, 6> kFalse{"false", "0", "no", "n", "off", ""};

bool Contains(const auto& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}
}  // namespace

// Never throws: start-up continues on whatever the remote side wrote.
bool ConfigValue::BooleanValue() const {
  if (!text_) return false;
  std::string lower = *text_;
  // std::tolower is undefined for negative values, which a plain char can be for a non-ASCII byte,
  // hence the unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Whole words are compared without trimming: "Yes" is true, while "yes " warns and reads false.
  if (Contains(kTrue, lower)) return true;
  if (!Contains(kFalse, lower)) {
    Log::Warning("Remote config: \"" + engine::ExcerptText(key_) + "\" is not a truth value: \"" +
                 engine::ExcerptText(*text_) + "\"; reading false");
  }
  return false;
}
