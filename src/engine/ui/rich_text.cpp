/*
 * Produces one styled character for each code point that is not part of a tag. StyleText scans the
 * decoded text once and hands what lies between a < and the next > to Styler, which tracks the
 * open tags. If Styler refuses it, the < becomes plain text and the scan resumes right after it.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/ui/color_text.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

std::string Lowered(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c > 0x7F) return {};  // no tag has other letters
    out.push_back(static_cast<char>(std::tolower(static_cast<int>(c))));
  }
  return out;
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

class Styler {
 public:
  explicit Styler(const TextStyle& base) : base_(base) {}

  // Applies a tag (the text between < and >); false when it is not one.
  bool Apply(const std::string& tag) {
    // Bold and italic are counted separately, so tags may nest or cross: in <b><i></b> the text
    // that follows is still italic.
    if (tag == "b") return ++bold_, true;
    if (tag == "i") return ++italic_, true;
    if (tag == "/b") return bold_ > 0 && (--bold_, true);
    if (tag == "/i") return italic_ > 0 && (--italic_, true);
    if (tag == "/color") {
      if (colors_.empty()) return false;
      colors_.pop_back();
      return true;
    }
    if (tag.starts_with("color=")) {
      std::optional<Color> color = ParseColor(Unquoted(std::string_view(tag).substr(6)));
      if (!color) return false;
      // Only the base alpha is multiplied in, not that of an enclosing colour: base 0.5 and tag
      // 0.5 give 0.25 at any depth.
      color->a *= base_.color.a;
      colors_.push_back(*color);
      return true;
    }
    return false;
  }

  TextStyle current() const {
    return {base_.bold || bold_ > 0, base_.italic || italic_ > 0,
            colors_.empty() ? base_.color : colors_.back()};
  }

 private:
  TextStyle base_;
  int bold_ = 0;
  int italic_ = 0;
  std::vector<Color> colors_;
};

}  // namespace

std::vector<StyledChar> StyleText(std::string_view utf8, const TextStyle& base, bool rich) {
  const std::u32string codes = DecodeUtf8(utf8);
  std::vector<StyledChar> out;
  out.reserve(codes.size());
  Styler styler(base);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (rich && codes[i] == U'<') {
      const std::size_t close = codes.find(U'>', i + 1);
      // In "a < b <i>c" the first < pairs with the only >, giving " b <i", which is refused; the
      // second < then matches as a tag.
      if (close != std::u32string::npos &&
          styler.Apply(Lowered(std::u32string_view(codes).substr(i + 1, close - i - 1)))) {
        i = close;
        continue;
      }
    }
    out.push_back({codes[i], styler.current()});
  }
  return out;
}

}  // namespace engine
