/*
 * Checks how settings are stacked: a tree of defaults fixes which keys exist and what kind each
 * value has, and later layers may only change values within it. Overlay merges a JSON tree, as
 * from a settings file, while Set takes one dotted key with its value as command-line text. Each
 * value remembers the source that set it last, and a refused change throws a ContentError that
 * begins with that source and the key.
 */
#include "engine/runtime/settings_layers.h"

#include <gtest/gtest.h>

#include "engine/base/content_error.h"

namespace {
using engine::ContentError;
using engine::SettingsLayers;
using nlohmann::json;

// These defaults act as the schema for the tests: 1.0 makes fill_rate a number, 3 makes retries a
// whole number, and the banner and url accept text.
SettingsLayers Defaults() {
  return SettingsLayers(json::parse(R"({"ads": {"fill_rate": 1.0, "retries": 3, "complete_views": true,
                                       "units": {"banner": "b"}}, "remote_config": {"url": ""}})"),
                        "settings.json");
}

// Returns the message of a ContentError, or an empty text if nothing was thrown. An empty text
// can't begin with the expected message, so a change that is wrongly accepted fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(SettingsLayers, LaterLayersOverrideAndRememberWhereTheyWereSet) {
  SettingsLayers layers = Defaults();
  layers.Overlay(json::parse(R"({"ads": {"units": {"banner": "user"}}})"), "/data/settings.json");
  // The text "0.25" is stored as a number because the default is one, and the label passed last
  // becomes the value's source.
  layers.Set("ads.fill_rate", "0.25", "--ads fill_rate=0.25");
  EXPECT_EQ(layers.tree()["ads"]["units"]["banner"], "user");
  EXPECT_EQ(layers.tree()["ads"]["fill_rate"], 0.25);
  EXPECT_EQ(layers.tree()["ads"]["retries"], 3);
  EXPECT_EQ(layers.SourceOf("ads.units.banner"), "/data/settings.json");
  EXPECT_EQ(layers.SourceOf("ads.fill_rate"), "--ads fill_rate=0.25");
  // Overlaying one key under ads leaves its neighbours alone, both in value and in source.
  EXPECT_EQ(layers.SourceOf("ads.retries"), "settings.json");
}

TEST(SettingsLayers, ACommandLineTextStaysTextWhereTextIsWanted) {
  SettingsLayers layers = Defaults();
  layers.Set("remote_config.url", "http://127.0.0.1:8080/flags", "--remote-config-url");
  // "123" would read as a number, but the default banner is text, so it stays text.
  layers.Set("ads.units.banner", "123", "--ads units.banner=123");
  EXPECT_EQ(layers.tree()["remote_config"]["url"], "http://127.0.0.1:8080/flags");
  EXPECT_EQ(layers.tree()["ads"]["units"]["banner"], "123");
}

TEST(SettingsLayers, RefusesUnknownKeysAndValuesOfTheWrongKind) {
  struct Case {
    std::function<void(SettingsLayers&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](SettingsLayers& l) { l.Overlay(json::parse(R"({"ads": {"fill": 1}})"), "user.json"); },
       "user.json: ads.fill: unknown setting"},
      {[](SettingsLayers& l) { l.Overlay(json::parse(R"({"ads": {"fill_rate": "all"}})"), "user.json"); },
       "user.json: ads.fill_rate: expected a number"},
      {[](SettingsLayers& l) { l.Overlay(json::parse(R"({"ads": {"retries": 1.5}})"), "user.json"); },
       "user.json: ads.retries: expected a whole number"},
      {[](SettingsLayers& l) { l.Overlay(json::parse(R"({"ads": 3})"), "user.json"); },
       "user.json: ads: expected a group of settings"},
      {[](SettingsLayers& l) { l.Set("ads.complete_views", "maybe", "--ads complete_views=maybe"); },
       "--ads complete_views=maybe: ads.complete_views: expected true or false"},
      {[](SettingsLayers& l) { l.Set("ads.nothing", "1", "--ads nothing=1"); },
       "--ads nothing=1: ads.nothing: unknown setting"},
      {[](SettingsLayers& l) { l.Set("ads.units", "x", "--ads units=x"); },
       "--ads units=x: ads.units: names a group of settings"},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh defaults, so one change can't affect the next.
    SettingsLayers layers = Defaults();
    const std::string error = ErrorOf([&] { c.change(layers); });
    // rfind from position 0 tests for a prefix, which leaves room for the quoted value that can
    // follow the message.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}
TEST(SettingsLayers, AWrongValueIsQuotedOnlyByItsStart) {
  SettingsLayers layers = Defaults();
  // The value is 400 characters long when written out, so the limit of 160 below holds only if the
  // quote is cut short.
  const json deep = json::parse(std::string(200, '[') + std::string(200, ']'));
  const std::string error = ErrorOf([&] { layers.Overlay({{"ads", {{"retries", deep}}}}, "user.json"); });
  EXPECT_EQ(error.rfind("user.json: ads.retries: expected a whole number, found [[[", 0), 0u) << error;
  // A shortened quote ends in an ellipsis, which takes three bytes in UTF-8.
  EXPECT_EQ(error.substr(error.size() - 3), "\xE2\x80\xA6") << error;
  EXPECT_LT(error.size(), 160u) << error;
}

TEST(SettingsLayers, ACommandLineValueNestedTooDeepIsTakenAsText) {
  SettingsLayers layers = Defaults();
  // The text is well-formed JSON but 50,000 levels deep, so it is kept as plain text: a text
  // setting accepts it whole, and retries refuses it.
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  layers.Set("ads.units.banner", deep, "--ads units.banner=...");
  EXPECT_EQ(layers.tree()["ads"]["units"]["banner"], deep);
  const std::string error = ErrorOf([&] { layers.Set("ads.retries", deep, "--ads retries=..."); });
  // The quotation mark before the brackets shows that the value was treated as text, unlike the
  // nested array in the test above.
  EXPECT_EQ(error.rfind("--ads retries=...: ads.retries: expected a whole number, found \"[[[", 0), 0u);
  EXPECT_LT(error.size(), 160u) << error;
}
}  // namespace
