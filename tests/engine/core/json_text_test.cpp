// Outside JSON is refused past the nesting limit before a value is built, and
// messages quote values only as short excerpts.
#include "engine/base/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace {

using engine::kMaxJsonNesting;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Builds `levels` nested arrays around the given text; without it the innermost array is empty.
std::string Nested(int levels, const std::string& inside = "") {
  return std::string(levels, '[') + inside + std::string(levels, ']');
}

// {"a":{"a": ... 1}}
std::string NestedObjects(int levels) {
  // Each level opens with five characters, which is why the expected fault offset for objects is a
  // multiple of 5.
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"a\":";
  return text + "1" + std::string(levels, '}');
}

struct DepthCase {
  const char* name;
  std::string text;
  bool accepted;
  std::size_t fault_offset;  // of the bracket one level too deep
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

// The two failure signs must agree: in these cases a refused text is refused for its depth and for
// nothing else.
TEST_P(JsonDepthTest, AcceptsUpToTheLimitAndNamesWhereItIsPassed) {
  const DepthCase& c = GetParam();
  const engine::ParsedJson parsed = engine::ParseJson(c.text);
  EXPECT_EQ(static_cast<bool>(parsed), c.accepted) << parsed.fault;
  EXPECT_EQ(parsed.too_deep, !c.accepted);
  if (c.accepted) {
    EXPECT_FALSE(parsed.value.is_discarded());
  } else {
    // The text spells out the limit, so changing kMaxJsonNesting means changing this line too.
    EXPECT_EQ(parsed.fault, "nested deeper than 256 levels");
    EXPECT_EQ(parsed.offset, c.fault_offset);
  }
}

// Offsets count from zero, so 256 opening brackets fill offsets 0 to 255 and the one too many is
// at 256. In FarPast the object prefix is 12 characters and already one level, so 255 arrays still
// fit and the fault is at 12 + 255 = 267. The escaped quote inside the string must not end it, or
// the bracket after it would count. The unclosed text reports its depth before its missing
// brackets.
INSTANTIATE_TEST_SUITE_P(
    Nesting, JsonDepthTest,
    ::testing::Values(
        DepthCase{"AtTheLimit", Nested(kMaxJsonNesting), true, 0},
        DepthCase{"OneLevelPast", Nested(kMaxJsonNesting + 1), false, kMaxJsonNesting},
        DepthCase{"FarPast", "{\"app_open\":" + Nested(50'000) + "}", false, 12 + kMaxJsonNesting - 1},
        DepthCase{"ObjectsCountToo", NestedObjects(kMaxJsonNesting + 1), false, 5 * kMaxJsonNesting},
        DepthCase{"BracketsInsideTextDoNotCount", "[\"" + std::string(1000, '[') + "\\\"[\"]", true, 0},
        DepthCase{"UnclosedPastTheLimit", std::string(100'000, '['), false, kMaxJsonNesting}),
    testing_support::ByName());

TEST(JsonText, SyntaxErrorsNameTheirPlaceAndQuoteShortly) {
  const std::string text = "{\"a\": 1,\n \"b\": \"" + std::string(10'000, 'x');
  const engine::ParsedJson parsed = engine::ParseJson(text);
  ASSERT_FALSE(parsed);
  EXPECT_FALSE(parsed.too_deep);
  // Stops the test before the offset is dereferenced below.
  ASSERT_TRUE(parsed.offset.has_value());
  // Where the closing quote is missing: just past the end.
  EXPECT_EQ(engine::LineAndColumn(text, *parsed.offset), "line 2, column 10008");
  EXPECT_THAT(parsed.fault, HasSubstr("missing closing quote"));
  // The unclosed string is 10,000 characters long, so a message quoting it whole would fail here.
  EXPECT_LT(parsed.fault.size(), 200u) << parsed.fault;
}

TEST(JsonText, AnExcerptKeepsShortValuesAndCutsLongOnes) {
  EXPECT_EQ(engine::Excerpt(nlohmann::json{1, "two"}), "[1,\"two\"]");
  // The limit is 80 bytes of the value; the mark that shows the cut is added on top of them.
  const std::string long_value = engine::Excerpt(nlohmann::json::parse(Nested(200, "1")));
  EXPECT_EQ(long_value, std::string(80, '[') + "\xE2\x80\xA6");
  // "é" is two bytes: the cut falls before it rather than through it.
  const std::string accented = engine::ExcerptText(std::string(79, 'a') + "\xC3\xA9" + "tail");
  EXPECT_EQ(accented, std::string(79, 'a') + "\xE2\x80\xA6");
  // One byte over the limit is enough to cause a cut.
  EXPECT_THAT(engine::ExcerptText(std::string(81, 'a')), EndsWith("\xE2\x80\xA6"));
}

}  // namespace
