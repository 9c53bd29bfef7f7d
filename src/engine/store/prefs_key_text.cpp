/*
 * Writes store keys as single printable words and reads them back to the same bytes. ListedKey
 * leaves a plain key bare and passes others to QuotedKey, whose escapes ReadKey undoes. A bare key
 * never starts with a quote, so that first character alone tells ReadKey which form it has.
 */
#include "engine/store/prefs_key_text.h"

#include <charconv>

namespace engine {
namespace {

bool IsPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7f; }

bool IsPlain(std::string_view key) {
  // An empty key would vanish from a listing, so it is printed as a pair of quotes.
  if (key.empty()) return false;
  for (const unsigned char byte : key) {
    if (!IsPrintableAscii(byte) || byte == ' ' || byte == '"' || byte == '\\') return false;
  }
  return true;
}

// The byte written by the two hex digits that open `text`.
std::optional<unsigned char> HexByte(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  unsigned char byte = 0;
  const auto [stop, ec] = std::from_chars(text.data(), text.data() + 2, byte, 16);
  // The stop test refuses a pair such as \"4g\", where parsing succeeds after one digit.
  if (ec != std::errc() || stop != text.data() + 2) return std::nullopt;
  return byte;
}

}  // namespace

std::string ListedKey(std::string_view key) {
  return IsPlain(key) ? std::string(key) : QuotedKey(key);
}

std::string QuotedKey(std::string_view key) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const unsigned char byte : key) {
    if (byte == '"' || byte == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(byte);
    } else if (byte == '\n') {
      quoted += "\\n";
    } else if (byte == '\t') {
      quoted += "\\t";
    } else if (IsPrintableAscii(byte)) {
      quoted += static_cast<char>(byte);
    } else {
      // Works on bytes, not characters: 0xc3 has the halves 12 and 3 and becomes \xc3. The loop's
      // unsigned char keeps both indexes within 0 to 15.
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    }
  }
  return quoted + "\"";
}

std::optional<std::string> ReadKey(std::string_view word, std::string& problem) {
  if (word.empty() || word.front() != '"') return std::string(word);
  // The size test catches a lone quote, which is both the first and the last character.
  if (word.size() < 2 || word.back() != '"') {
    problem = "quoted key " + QuotedKey(word) + " has no closing quote";
    return std::nullopt;
  }
  const std::string_view body = word.substr(1, word.size() - 2);
  std::string key;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"') {
      problem = "quoted key " + QuotedKey(word) + " has a quote that is not escaped";
      return std::nullopt;
    }
    if (c != '\\') {
      key += c;
      continue;
    }
    // A backslash that ends the body gives '\0', which no branch accepts, so the word \"a\\" is
    // reported as a bad escape.
    const char escape = i + 1 < body.size() ? body[++i] : '\0';
    if (escape == '"' || escape == '\\') {
      key += escape;
    } else if (escape == 'n') {
      key += '\n';
    } else if (escape == 't') {
      key += '\t';
    } else if (const auto byte = escape == 'x' ? HexByte(body.substr(i + 1)) : std::nullopt) {
      key += static_cast<char>(*byte);
      // Skips the two digits; the loop's own step then leaves the last of them.
      i += 2;
    } else {
      problem = "quoted key " + QuotedKey(word) + " has a bad escape (use \\\" \\\\ \\n \\t \\xHH)";
      return std::nullopt;
    }
  }
  return key;
}

}  // namespace engine
