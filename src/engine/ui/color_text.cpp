/*
 * Turns colour text into a Color, or nothing when it does not parse. A leading '#' selects the hex
 * reader and all other text is looked up by name, so a malformed hex colour never falls back to a
 * name.
 */
#include "engine/ui/color_text.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// Names must be lower case, since only the input is folded. The array size must match the rows: a
// spare entry would have an empty name, which empty text would match.
constexpr std::array<std::pair<std::string_view, Color>, 22> kNames{{
    {"aqua", Rgb(0, 255, 255)},      {"black", Rgb(0, 0, 0)},
    {"blue", Rgb(0, 0, 255)},        {"brown", Rgb(165, 42, 42)},
    {"cyan", Rgb(0, 255, 255)},      {"darkblue", Rgb(0, 0, 160)},
    {"fuchsia", Rgb(255, 0, 255)},   {"gray", Rgb(128, 128, 128)},
    {"green", Rgb(0, 128, 0)},       {"grey", Rgb(128, 128, 128)},
    {"lightblue", Rgb(173, 216, 230)}, {"lime", Rgb(0, 255, 0)},
    {"magenta", Rgb(255, 0, 255)},   {"maroon", Rgb(128, 0, 0)},
    {"navy", Rgb(0, 0, 128)},        {"olive", Rgb(128, 128, 0)},
    {"orange", Rgb(255, 165, 0)},    {"purple", Rgb(128, 0, 128)},
    {"red", Rgb(255, 0, 0)},         {"silver", Rgb(192, 192, 192)},
    {"white", Rgb(255, 255, 255)},   {"yellow", Rgb(255, 255, 0)},
}};

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Each digit pair fills one channel: in "#FF8000" the pair "80" is 8 * 16 + 0 = 128, giving
    // about 0.502 for green.
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> NamedColor(std::string_view name) {
  for (const auto& [known, color] : kNames) {
    // Equal lengths keep the loop below within both strings and stop "red" matching a longer word.
    if (known.size() != name.size()) continue;
    bool same = true;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; same && i < name.size(); ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == known[i];
    if (same) return color;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  return text.starts_with('#') ? ParseHexColor(text) : NamedColor(text);
}

}  // namespace engine
