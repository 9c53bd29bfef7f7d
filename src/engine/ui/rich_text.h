#pragma once
// Text as styled characters. Rich text reads <b>, <i> and <color=...> tags
// (each closed by its own </b>, </i>, </color>, nesting freely); a tag it does
// not know, a colour it cannot read or a closing tag with nothing open stays
// in the text as written.
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  Color color = Color::white();
};

struct StyledChar {
  char32_t code = 0;
  TextStyle style;
};

// A tag's colour keeps the base colour's alpha as a factor, so fading a label
// fades its coloured words too.
std::vector<StyledChar> StyleText(std::string_view utf8, const TextStyle& base, bool rich);

}  // namespace engine
