/*
 * Checks how marked-up text becomes a list of characters that each carry their own code and style.
 * StyleText does the work, and its last argument decides whether tags are read or kept as text.
 * Two helpers flatten the result into strings, one of the letters shown and one of their styles,
 * so a case can be compared at a glance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rich_text.h"

namespace {

using engine::StyledChar;
using engine::TextStyle;

// Codes outside ASCII become '?', so tests that care about them compare the codes themselves.
std::string Shown(const std::vector<StyledChar>& chars) {
  std::string s;
  for (const StyledChar& c : chars) s.push_back(c.code < 0x80 ? static_cast<char>(c.code) : '?');
  return s;
}

// One letter per style: n(ormal), b(old), i(talic), x (both).
std::string Styles(const std::vector<StyledChar>& chars) {
  std::string s;
  for (const StyledChar& c : chars) s.push_back(c.style.bold ? (c.style.italic ? 'x' : 'b') : (c.style.italic ? 'i' : 'n'));
  return s;
}

TEST(RichText, ReadsBoldItalicAndTheirNesting) {
  // The tags overlap instead of nesting. Closing bold while italic is open ends bold alone, so c
  // is both, d stays italic and e is plain.
  const auto chars = engine::StyleText("a<b>b<i>c</b>d</i>e", {}, true);
  EXPECT_EQ(Shown(chars), "abcde");
  EXPECT_EQ(Styles(chars), "nbxin");
}

TEST(RichText, ColoursNestAndKeepTheBaseAlpha) {
  const TextStyle base{false, false, {1, 1, 1, 0.5f}};
  const auto chars = engine::StyleText("<color=#FF000080>r<color=\"lightblue\">l</color>r</color>w", base, true);
  ASSERT_EQ(Shown(chars), "rlrw");
  // The tag's own alpha multiplies the base alpha: 0x80 is 128, and 128 / 255 × 0.5 is about 0.25.
  EXPECT_EQ(chars[0].style.color, (Color{1, 0, 0, 128.0f / 255.0f * 0.5f}));
  EXPECT_NEAR(chars[1].style.color.b, 230.0f / 255.0f, 1e-6f);
  EXPECT_EQ(chars[2].style.color, chars[0].style.color) << "the outer colour comes back";
  EXPECT_EQ(chars[3].style.color, base.color);
}

TEST(RichText, ShowsWhatItCannotReadAsWritten) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"<size=40>big</size>", "<size=40>big</size>"},
      {"<color=#12>x</color>", "<color=#12>x</color>"},
      {"<color=teal-ish>x", "<color=teal-ish>x"},
      {"</b>stray", "</b>stray"},
      {"a < b > c", "a < b > c"},
      {"open <b", "open <b"},
      {"<B>Loud</B>", "Loud"},
  };
  // A tag that is unknown, malformed or has nothing to close stays in the text letter for letter,
  // and so does the closing tag of a rejected opening one. Tag names are matched whatever their
  // case, so <B> works as bold.
  for (const auto& c : cases) EXPECT_EQ(Shown(engine::StyleText(c.text, {}, true)), c.shown) << c.text;
}

TEST(RichText, PlainTextKeepsTagsAndDecodesUtf8) {
  EXPECT_EQ(Shown(engine::StyleText("<b>x</b>", {}, false)), "<b>x</b>");
  // The bytes hold sequences of two, three and four bytes, then 0xFF, which can't occur in UTF-8,
  // then '!'. The bad byte becomes one replacement character and decoding goes on after it, which
  // makes five characters.
  const auto chars = engine::StyleText("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF!", {}, false);
  ASSERT_EQ(chars.size(), 5u);
  EXPECT_EQ(chars[0].code, U'\u00E9');
  EXPECT_EQ(chars[1].code, U'\u20AC');
  EXPECT_EQ(chars[2].code, U'\U0001F600');
  EXPECT_EQ(chars[3].code, U'\uFFFD') << "a stray byte";
  EXPECT_EQ(chars[4].code, U'!');
}

}  // namespace
