// The navigation agent's sizes come from the settings, each checked with the
// file and key named when it is out of range.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/content_error.h"
#include "engine/runtime/run_settings.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

// Both tests load the game's shipped content from the source tree, so their default sizes are the
// ones the game really uses.
const std::string kContent = std::string(SALVO_SOURCE_DIR) + "/content";

TEST(NavigationSettings, TheGameBuildsForAHumanSizedAgent) {
  // The data folder is a fresh temporary one with no settings.json written to it, so these four
  // values come from the content's defaults.
  testing_support::TempDir data;
  const engine::NavigationSettings s = engine::NavigationSettingsFrom(engine::LoadRunSettings({}, kContent, data.path()));
  EXPECT_FLOAT_EQ(s.agent_radius, 0.5f);
  EXPECT_FLOAT_EQ(s.agent_height, 2.0f);
  EXPECT_FLOAT_EQ(s.agent_climb, 0.4f);
  EXPECT_FLOAT_EQ(s.agent_slope, 45.0f);
}

struct BadCase {
  std::string name;
  std::string key;
  double value;
  std::string complaint;
};

class BadNavigationSettingTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadNavigationSettingTest, IsRefusedNamingTheFileAndTheKey) {
  testing_support::TempDir data;
  const std::filesystem::path file = data.path() / "settings.json";
  // For the first case this writes {"navigation": {"agent_radius": 0}}. The unnamed stream closes
  // at the end of the statement, so the file is complete on disk before LoadRunSettings reads it.
  std::ofstream(file) << R"({"navigation": {")" << GetParam().key << R"(": )" << GetParam().value << "}}";
  // Loading stays outside the try block: the range checks are expected from
  // NavigationSettingsFrom, and an error thrown here would fail the test instead of being matched.
  const engine::SettingsLayers layers = engine::LoadRunSettings({}, kContent, data.path());
  try {
    engine::NavigationSettingsFrom(layers);
    FAIL() << "accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ": navigation." + GetParam().key + ": " + GetParam().complaint);
  }
}

// Each case sets one key and leaves the rest at the defaults, so ClimbAboveHeight puts 2.5 against
// the default height of 2.0. NoRadius and VerticalSlope sit exactly on a limit, which shows that 0
// and 90 are themselves refused.
INSTANTIATE_TEST_SUITE_P(
    Values, BadNavigationSettingTest,
    ::testing::Values(BadCase{"NoRadius", "agent_radius", 0.0, "expected metres, more than 0 and under 10"},
                      BadCase{"NegativeHeight", "agent_height", -2.0, "expected metres, more than 0 and under 20"},
                      BadCase{"ClimbAboveHeight", "agent_climb", 2.5,
                              "expected metres, 0 or more and under navigation.agent_height"},
                      BadCase{"NegativeClimb", "agent_climb", -0.1,
                              "expected metres, 0 or more and under navigation.agent_height"},
                      BadCase{"VerticalSlope", "agent_slope", 90.0, "expected degrees, more than 0 and under 90"}),
    testing_support::ByName{});

}  // namespace
