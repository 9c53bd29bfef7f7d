/*
 * Places styled characters in a box as lines of glyphs. LayOutText cuts the text at line breaks,
 * measures each piece as a Paragraph, lets BreakLines wrap it and sets each glyph's horizontal
 * position. Baselines follow in a second pass, because vertical alignment needs the total number
 * of lines. Heights count upwards from the bottom of the box.
 */
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

enum class Column { Left, Center, Right };
enum class Row { Upper, Middle, Lower };

// Relies on TextAnchor counting three columns per row from zero: 5 gives column 2, Right, and row
// 1, Middle.
Column ColumnOf(TextAnchor a) { return static_cast<Column>(static_cast<int>(a) % 3); }
Row RowOf(TextAnchor a) { return static_cast<Row>(static_cast<int>(a) / 3); }

// One paragraph (no line breaks inside) with every pen position measured.
class Paragraph {
 public:
  // Keeps a pointer to the characters, so the text must outlive the paragraph. Kerning is skipped
  // next to spaces, and a tab is as wide as a space.
  Paragraph(const StyledChar* chars, std::size_t count, const FontMetrics& metrics, float size)
      : chars_(chars), pen_(count), advance_(count) {
    float x = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
      const TextStyle& style = chars[i].style;
      if (i > 0 && !IsSpace(chars[i].code) && !IsSpace(chars[i - 1].code))
        x += metrics.Kerning(style, chars[i - 1].code, chars[i].code, size);
      pen_[i] = x;
      advance_[i] = metrics.Advance(style, IsSpace(chars[i].code) ? U' ' : chars[i].code, size);
      x += advance_[i];
    }
  }

  std::size_t size() const { return pen_.size(); }
  bool IsSpaceAt(std::size_t i) const { return IsSpace(chars_[i].code); }
  // From the pen at `first` to the end of character `last`.
  float Span(std::size_t first, std::size_t last) const { return pen_[last] + advance_[last] - pen_[first]; }
  float Pen(std::size_t i) const { return pen_[i]; }
  const StyledChar& At(std::size_t i) const { return chars_[i]; }

  // Where the line [first, end) stops once its trailing spaces are dropped.
  std::size_t Trimmed(std::size_t first, std::size_t end) const {
    while (end > first && IsSpaceAt(end - 1)) --end;
    return end;
  }

 private:
  const StyledChar* chars_;
  std::vector<float> pen_;
  std::vector<float> advance_;
};

struct LineRange {
  std::size_t first, end;
};

// Fills each line as far as it goes. An empty paragraph still yields one empty line, so blank
// lines keep their height.
std::vector<LineRange> BreakLines(const Paragraph& p, const TextBox& box) {
  std::vector<LineRange> lines;
  std::size_t first = 0;
  bool has_space = false;
  std::size_t last_space = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p.IsSpaceAt(i)) {
      has_space = true;
      last_space = i;
      continue;  // spaces hang past the edge rather than wrap
    }
    // A loop, because what remains after a break at a space can still be too wide. With unit-wide
    // characters and width 5, "ab cdefghi" becomes "ab", "cdefg", "hi". Requiring i > first leaves
    // at least one character on a line, however narrow the box.
    while (box.wrap && i > first && p.Span(first, i) > box.width) {
      if (has_space) {
        lines.push_back({first, p.Trimmed(first, last_space + 1)});
        first = last_space + 1;
        has_space = false;
      } else {
        lines.push_back({first, i});  // a word wider than the box breaks where it must
        first = i;
      }
    }
  }
  lines.push_back({first, p.Trimmed(first, p.size())});
  return lines;
}

// Negative when an unwrapped line is wider than the box: a line of 120 in a box of 100 starts at
// -10 centred and at -20 right-aligned.
float ColumnOffset(Column column, float box_width, float line_width) {
  switch (column) {
    case Column::Left: return 0.0f;
    case Column::Center: return (box_width - line_width) * 0.5f;
    case Column::Right: return box_width - line_width;
  }
  return 0.0f;
}

}  // namespace

TextLayout LayOutText(const std::vector<StyledChar>& text, const FontMetrics& metrics, const TextBox& box) {
  TextLayout layout;
  if (text.empty()) return layout;
  const Column column = ColumnOf(box.alignment);
  std::size_t start = 0;
  // The <= gives text that ends in a line break a last, empty line.
  while (start <= text.size()) {
    std::size_t stop = start;
    while (stop < text.size() && text[stop].code != U'\n') ++stop;
    const Paragraph paragraph(text.data() + start, stop - start, metrics, box.size);
    for (const LineRange& range : BreakLines(paragraph, box)) {
      TextLine line;
      line.first = layout.glyphs.size();
      // An empty range has no last character to measure to.
      line.width = range.end > range.first ? paragraph.Span(range.first, range.end - 1) : 0.0f;
      const float left = ColumnOffset(column, box.width, line.width);
      for (std::size_t i = range.first; i < range.end; ++i) {
        const StyledChar& c = paragraph.At(i);
        layout.glyphs.push_back({c.code, c.style, left + paragraph.Pen(i) - paragraph.Pen(range.first), 0.0f});
      }
      line.count = layout.glyphs.size() - line.first;
      layout.lines.push_back(line);
    }
    start = stop + 1;
  }

  const LineMetrics m = metrics.Line(box.size);
  const float line_height = (m.ascent - m.descent + m.line_gap) * box.line_spacing;
  // The first line counts without its gap. With ascent 8, descent -2, gap 1 and spacing 1, three
  // lines take 10 + 2 × 11 = 32; centred in a height of 100, the top is 66 and the first baseline
  // 58. Text that isn't empty has at least one line, so the subtraction can't wrap.
  const float block = (m.ascent - m.descent) + line_height * static_cast<float>(layout.lines.size() - 1);
  float top = box.height;
  switch (RowOf(box.alignment)) {
    case Row::Upper: top = box.height; break;
    case Row::Middle: top = (box.height + block) * 0.5f; break;
    case Row::Lower: top = block; break;
  }
  for (std::size_t k = 0; k < layout.lines.size(); ++k) {
    TextLine& line = layout.lines[k];
    line.baseline = top - m.ascent - line_height * static_cast<float>(k);
    for (std::size_t g = line.first; g < line.first + line.count; ++g) layout.glyphs[g].baseline = line.baseline;
  }
  return layout;
}

}  // namespace engine
