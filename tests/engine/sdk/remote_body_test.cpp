/*
 * Checks how ParseRemoteBody turns a reply into named text values. An outcome carries either
 * values or a failure text, so the tests look at values first and print the failure when it is
 * missing.
 */
#include "engine/sdk/remote_body.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParseRemoteBody, StringsAreUnquotedAndEverythingElseStaysJsonText) {
  const FetchOutcome outcome = ParseRemoteBody(
      R"({"text": "Yes", "quoted": "\"a\"", "number": 1, "ratio": 0.5, "flag": false,)"
      R"( "none": null, "list": [1, "b"], "object": {"k": true}, "": "empty key"})");
  ASSERT_TRUE(outcome.values) << outcome.failure;
  // Nested lists and objects are written back without the spaces of the input, and an empty key is
  // kept like another key.
  const RemoteValues expected{{"text", "Yes"},     {"quoted", "\"a\""},   {"number", "1"},
                              {"ratio", "0.5"},    {"flag", "false"},     {"none", "null"},
                              {"list", "[1,\"b\"]"}, {"object", "{\"k\":true}"}, {"", "empty key"}};
  EXPECT_EQ(*outcome.values, expected);
  EXPECT_EQ(outcome.failure, "");
}

TEST(ParseRemoteBody, AnEmptyObjectHasNoValues) {
  const FetchOutcome outcome = ParseRemoteBody(" {} ");
  ASSERT_TRUE(outcome.values);
  EXPECT_TRUE(outcome.values->empty());
}

TEST(ParseRemoteBody, RefusesWhatIsNotOneJsonObject) {
  const struct {
    const char* body;
    const char* failure;
  } cases[] = {
      {"", "the reply is not JSON ("},
      {"{\"a\": 1", "the reply is not JSON ("},
      {"{\"a\": 1} {}", "the reply is not JSON ("},
      {"{\"a\": \"\xff\"}", "the reply is not JSON ("},
      {"[1, 2]", "the reply is not a JSON object"},
      {"\"text\"", "the reply is not a JSON object"},
      {"null", "the reply is not a JSON object"},
  };
  for (const auto& c : cases) {
    const FetchOutcome outcome = ParseRemoteBody(c.body);
    EXPECT_FALSE(outcome.values) << c.body;
    // Only the start is compared, since the parser's own detail follows the opening bracket.
    EXPECT_TRUE(outcome.failure.starts_with(c.failure)) << c.body << " -> " << outcome.failure;
  }
}

TEST(ParseRemoteBody, NamesWhereADeepReplyGoesPastTheLimit) {
  const std::string deep = "{\n\"a\":" + std::string(300, '[') + std::string(300, ']') + "}";
  const FetchOutcome outcome = ParseRemoteBody(deep);
  EXPECT_FALSE(outcome.values);
  EXPECT_EQ(outcome.failure, "the reply is not JSON (nested deeper than 256 levels at line 2, column 260)");
}

}  // namespace
}  // namespace engine
