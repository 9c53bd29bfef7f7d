#pragma once
// Colours written in content and in rich text: "#RRGGBB", "#RRGGBBAA", or a
// name (red, orange, lightblue, ...).
#include <optional>
#include <string_view>

#include "platform/math.h"

namespace engine {

std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
