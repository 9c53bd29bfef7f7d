#pragma once
// Breaking styled text into lines and placing them in a box: word wrap at
// spaces (inside a word only when the word alone is too wide), explicit line
// breaks, nine alignments. Units are whatever the metrics answer in (pixels
// for a screen canvas); y grows upwards from the box's bottom.
#include <vector>

#include "engine/ui/rich_text.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace engine {

struct LineMetrics {
  float ascent = 0.0f;   // above the baseline
  float descent = 0.0f;  // below it, negative
  float line_gap = 0.0f;
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(const TextStyle& style, char32_t code, float size) const = 0;
  virtual float Kerning(const TextStyle& style, char32_t left, char32_t right, float size) const = 0;
  virtual LineMetrics Line(float size) const = 0;
};

struct TextBox {
  float width = 0.0f;
  float height = 0.0f;
  float size = 0.0f;  // the font's size in the metrics' units
  float line_spacing = 1.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
};

struct PlacedGlyph {
  char32_t code = 0;
  TextStyle style;
  float x = 0.0f;         // pen position from the box's left edge
  float baseline = 0.0f;  // from the box's bottom edge
};

struct TextLine {
  std::size_t first = 0;  // index into glyphs
  std::size_t count = 0;
  float width = 0.0f;
  float baseline = 0.0f;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // without line breaks and the spaces a wrap swallowed
  std::vector<TextLine> lines;
};

TextLayout LayOutText(const std::vector<StyledChar>& text, const FontMetrics& metrics, const TextBox& box);

}  // namespace engine
