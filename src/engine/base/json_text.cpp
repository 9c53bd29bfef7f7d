#include "engine/base/json_text.h"

namespace engine {

namespace {

constexpr std::size_t kExcerptBytes = 80;

// Offset of the bracket that opens one level too many. Brackets only count
// outside strings, as the parser sees them; text malformed before that point
// is refused by the parser there, before it nests any further.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// The library's description without its id and position prefix, and with the
// token it quotes (which can be a whole unterminated string) cut short.
std::string Description(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
  if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
  const std::string quoted = "last read: '";
  if (auto token = what.find(quoted); token != std::string::npos) {
    const std::size_t start = token + quoted.size();
    const std::size_t end = what.size() - (what.back() == '\'' ? 1 : 0);
    what = what.substr(0, start) + ExcerptText(std::string_view(what).substr(start, end - start)) + "'";
  }
  return what;
}

}  // namespace

ParsedJson ParseJson(std::string_view text) {
  if (const auto at = TooDeepAt(text))
    return {nlohmann::json(nlohmann::json::value_t::discarded),
            "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels", at, true};
  try {
    return {nlohmann::json::parse(text), {}, std::nullopt};
  } catch (const nlohmann::json::parse_error& e) {
    return {nlohmann::json(nlohmann::json::value_t::discarded), Description(e), e.byte > 0 ? e.byte - 1 : 0};
  } catch (const nlohmann::json::exception& e) {
    // For example a number beyond the range of a double.
    return {nlohmann::json(nlohmann::json::value_t::discarded), Description(e), std::nullopt};
  }
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size() && i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string ExcerptText(std::string_view text) {
  if (text.size() <= kExcerptBytes) return std::string(text);
  std::size_t cut = kExcerptBytes;
  // Never split a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string Excerpt(const nlohmann::json& value) {
  return ExcerptText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
