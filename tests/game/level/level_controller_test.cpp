// The gameplay scene's builder: the chosen mode's environment and the chosen
// level's object.
#include <gmock/gmock.h>

#include "app/DataManager.h"
#include "engine/core/content/library.h"
#include "game/level/level_world.h"
#include "menus/LevelController.h"
#include "platform/store.h"

namespace level_tests {
namespace {

// Two environment templates, each placed away from the origin and turned.
constexpr const char* kEnvironments[][2] = {
    {"Dust", R"({"name": "Dust", "position": [5, 0, 2], "rotation": [0, 30, 0]})"},
    {"Frost", R"({"name": "Frost", "position": [5, 0, 2], "rotation": [0, 30, 0]})"},
};

// Holds two level groups, one per mode, with five active children each. A test calls Build once,
// checks what activation made, then runs a frame and checks which children are still active.
class LevelControllerTest : public LevelWorld {
 protected:
  LevelControllerTest() {
    UseTemplates(kEnvironments);
    for (int mode = 0; mode < 2; ++mode) {
      GameObject& levels = Object("Mode" + std::to_string(mode));
      // The names Level0 to Level4 occur once under each mode, so a level is reached through its
      // parent in modes_ and its child index, not by name.
      for (int level = 0; level < 5; ++level) {
        Object("Level" + std::to_string(level)).transform().SetParent(&levels.transform());
      }
      modes_.emplace_back(&levels);
    }
  }

  // The mode and the stored level must be in place before the controller wakes. Build(1, 2) stores
  // 2 under "LevelSelection1".
  void Build(int mode, int stored_level) {
    Object("Store").AddComponent<DataManager>().SetModeNumber(mode);
    Prefs::SetInt("LevelSelection" + std::to_string(mode), stored_level);
    // Created inactive so that the environments and level groups are filled in before
    // SetActive(true) lets the controller run.
    GameObject& object = Object("LevelController", false);
    LevelController& controller = object.AddComponent<LevelController>();
    controller.modes_levels.Env = {engine::Content().FindTemplate("Dust"), engine::Content().FindTemplate("Frost")};
    controller.modes_levels.Modes = modes_;
    object.SetActive(true);
  }
  // Reads activeSelf, the child's own switch, so the state of the parent does not colour the
  // result.
  std::vector<bool> ActiveLevels(int mode) const {
    std::vector<bool> active;
    const Transform& levels = modes_[static_cast<std::size_t>(mode)]->transform();
    for (int i = 0; i < levels.childCount(); ++i) active.push_back(levels.GetChild(i)->gameObject().activeSelf());
    return active;
  }

  std::vector<Handle<GameObject>> modes_;
};

// The environment exists straight after Build, but the levels are switched in the first frame. The
// template's (5, 0, 2) and its 30 degree turn must both be replaced.
TEST_F(LevelControllerTest, TheSecondModesEnvironmentStandsAtMinus287WithOnlyTheStoredLevelActive) {
  Build(1, 2);
  GameObject* frost = world.FindPath("Frost");
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost->transform().position(), (Vector3{-287, 0, 0}));
  EXPECT_EQ(frost->transform().rotation(), Quaternion::identity());
  EXPECT_EQ(world.FindPath("Dust"), nullptr);
  EXPECT_THAT(ActiveLevels(1), ::testing::ElementsAre(true, true, true, true, true)) << "until it starts";
  Frames(1);
  EXPECT_THAT(ActiveLevels(1), ::testing::ElementsAre(false, false, true, false, false));
  EXPECT_THAT(ActiveLevels(0), ::testing::Each(true)) << "the other mode's levels are left alone";
}

TEST_F(LevelControllerTest, TheFirstModesEnvironmentKeepsItsOwnPlacement) {
  Build(0, 0);
  GameObject* dust = world.FindPath("Dust");
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->transform().position(), (Vector3{5, 0, 2}));
  // The angle is compared with a tolerance because it comes back out of a quaternion.
  EXPECT_NEAR(dust->transform().eulerAngles().y, 30.0f, 1e-3f);
  Frames(1);
  EXPECT_THAT(ActiveLevels(0), ::testing::ElementsAre(true, false, false, false, false));
}

// Mode 2 lies one past the two environments and two level groups, so neither list may be indexed
// with it.
TEST_F(LevelControllerTest, AnotherModeBuildsNothingAndSwitchesNothing) {
  Build(2, 0);
  Frames(1);
  EXPECT_EQ(world.FindPath("Dust"), nullptr);
  EXPECT_EQ(world.FindPath("Frost"), nullptr);
  EXPECT_THAT(ActiveLevels(0), ::testing::Each(true));
  EXPECT_THAT(ActiveLevels(1), ::testing::Each(true));
}

}  // namespace
}  // namespace level_tests
