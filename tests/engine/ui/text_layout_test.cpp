#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_layout.h"

namespace {

using engine::TextBox;

// Every character 10 wide at size 20 (bold 12); lines 15 up, 5 down.
class Monospace final : public engine::FontMetrics {
 public:
  // Widths grow in proportion to the size, and bold is wider so that a test can tell which style
  // was measured.
  float Advance(const engine::TextStyle& style, char32_t, float size) const override {
    return (style.bold ? 12.0f : 10.0f) * size / 20.0f;
  }
  float Kerning(const engine::TextStyle&, char32_t, char32_t, float) const override { return 0.0f; }
  // Ascent is positive and descent negative, so a line is 15 + 5 = 20 high at size 20. The gap is
  // zero and adds nothing to the spacing.
  engine::LineMetrics Line(float size) const override { return {15.0f * size / 20.0f, -5.0f * size / 20.0f, 0.0f}; }
};

// Rebuilds each line from its range of glyphs. Markup is off, and the cast to char suits the ASCII
// texts used here.
std::vector<std::string> Lines(const std::string& text, TextBox box) {
  const Monospace metrics;
  const engine::TextLayout layout = engine::LayOutText(engine::StyleText(text, {}, false), metrics, box);
  std::vector<std::string> lines;
  for (const engine::TextLine& line : layout.lines) {
    std::string s;
    for (std::size_t i = line.first; i < line.first + line.count; ++i)
      s.push_back(static_cast<char>(layout.glyphs[i].code));
    lines.push_back(s);
  }
  return lines;
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidth) {
  // A width of 100 at size 20 holds ten plain letters, and a line of exactly ten still fits.
  const TextBox box{100, 200, 20, 1, TextAnchor::UpperLeft, true};
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three four", {"one two", "three four"}},
      {"fits", {"fits"}},
      {"exactlyten", {"exactlyten"}},
      {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},  // a word wider than the box
      {"one   two three", {"one   two", "three"}},
      {"a\nb c\n\nd", {"a", "b c", "", "d"}},
      {"trailing      ", {"trailing"}},
      {"ten chars! more", {"ten chars!", "more"}},
  };
  // In the first case "one two" is 70 wide and adding " three" would make 130, so the line breaks
  // there and drops the space. "three four" is exactly 100 and stays whole. Spaces inside a line
  // are kept, and two line breaks in a row leave an empty line.
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, box), c.lines) << c.text;
}

TEST(TextWrap, OnlyLineBreaksWithoutWrapping) {
  const TextBox box{50, 200, 20, 1, TextAnchor::UpperLeft, false};
  // The first line is 130 wide in a box of 50, and without wrapping it simply runs over.
  EXPECT_EQ(Lines("one two three\nfour", box), (std::vector<std::string>{"one two three", "four"}));
}

TEST(TextAlignment, PlacesTheBlockInNinePositions) {
  // Two lines in a 200 × 100 box: "abcd" (40 wide) and "ab" (20 wide); the
  // block is 15 + 5 + 20 = 40 high.
  const struct {
    TextAnchor alignment;
    float first_x, second_x, first_baseline;
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 85},      {TextAnchor::UpperCenter, 80, 90, 85},
      {TextAnchor::UpperRight, 160, 180, 85}, {TextAnchor::MiddleLeft, 0, 0, 55},
      {TextAnchor::MiddleCenter, 80, 90, 55}, {TextAnchor::MiddleRight, 160, 180, 55},
      {TextAnchor::LowerLeft, 0, 0, 25},      {TextAnchor::LowerCenter, 80, 90, 25},
      {TextAnchor::LowerRight, 160, 180, 25},
  };
  const Monospace metrics;
  // Upper puts the first baseline at 100 - 15 = 85. Middle leaves 30 above the block, giving 70 -
  // 15 = 55, and lower gives 40 - 15 = 25. Each line is centred by itself: (200 - 40) / 2 = 80 and
  // (200 - 20) / 2 = 90.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const engine::TextLayout layout = engine::LayOutText(
        engine::StyleText("abcd\nab", {}, false), metrics, {200, 100, 20, 1, c.alignment, true});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.first_x);
    // Glyph 4 opens the second line, right after the four of "abcd", as the line break takes up no
    // glyph.
    EXPECT_FLOAT_EQ(layout.glyphs[4].x, c.second_x);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.first_baseline);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, c.first_baseline - 20);
  }
}

TEST(TextAlignment, LineSpacingAndStyleChangeTheMeasure) {
  const Monospace metrics;
  const engine::TextLayout spaced = engine::LayOutText(engine::StyleText("a\nb", {}, false), metrics,
                                                       {100, 100, 20, 1.5f, TextAnchor::UpperLeft, true});
  // The spacing factor multiplies the line height: 20 × 1.5 = 30 between baselines.
  EXPECT_FLOAT_EQ(spaced.lines[0].baseline - spaced.lines[1].baseline, 30.0f);

  const engine::TextLayout bold = engine::LayOutText(engine::StyleText("<b>ab</b>cd", {}, true), metrics,
                                                     {100, 100, 20, 1, TextAnchor::UpperLeft, true});
  // Two bold letters and two plain ones make 2 × 12 + 2 × 10 = 44, so the first plain letter
  // starts at 24.
  EXPECT_FLOAT_EQ(bold.lines[0].width, 44.0f);
  EXPECT_FLOAT_EQ(bold.glyphs[2].x, 24.0f) << "bold letters are wider";
}

TEST(TextAlignment, NothingForEmptyText) {
  const Monospace metrics;
  // No characters give no lines at all, unlike an empty line between two line breaks, which is
  // kept.
  EXPECT_TRUE(engine::LayOutText({}, metrics, {100, 100, 20, 1, TextAnchor::MiddleCenter, true}).lines.empty());
}

}  // namespace
