// The frame runs its stages in the schedule's order whoever set them and
// whenever; the world's own stages are not anyone else's to replace.
#include <stdexcept>

#include "core_test_support.h"

namespace coretest {
namespace {

class FrameScheduleTest : public WorldTest {
 protected:
  // Every facility stage journals its name; set in reverse table order, so
  // an order that followed registration would show.
  void SetEveryFacilityStage() {
    for (auto row = engine::kFrameSchedule.rbegin(); row != engine::kFrameSchedule.rend(); ++row) {
      if (row->owner == engine::Owner::World) continue;
      world_.SetStage(row->stage, [name = std::string(row->name)] { Journal().push_back(name); });
    }
  }
  engine::World& world_ = *engine::World::Current();
};

TEST_F(FrameScheduleTest, StagesRunInTheTablesOrderWhateverOrderTheyWereSetIn) {
  SetEveryFacilityStage();
  GameObject::Create("hooks").AddComponent<Recorder>();
  Frames(1);
  // 0.04 s holds two fixed steps: their stages repeat in place.
  EXPECT_EQ(Frame(0.04),
            (std::vector<std::string>{"outside replies", "ad network", "window events", "input script",
                                      "input device", "input", "hooks.FixedStep", "physics", "hooks.FixedStep",
                                      "physics",
                                      "hooks.Frame", "timeline", "navigation", "animation", "particles", "hooks.LateFrame", "ui", "render",
                                      "present", "audio"}));
}

TEST_F(FrameScheduleTest, SettingAStageAgainReplacesItsWorkAndEmptyClearsIt) {
  world_.SetStage(engine::Stage::Render, [] { Journal().push_back("first"); });
  world_.SetStage(engine::Stage::Render, [] { Journal().push_back("second"); });
  EXPECT_EQ(Frame(), (std::vector<std::string>{"second"}));
  world_.SetStage(engine::Stage::Render, {});
  EXPECT_TRUE(Frame().empty());
}

TEST_F(FrameScheduleTest, TheWorldsOwnStagesCannotBeSet) {
  for (const engine::StageRow& row : engine::kFrameSchedule) {
    if (row.owner != engine::Owner::World) continue;
    EXPECT_THROW(world_.SetStage(row.stage, [] {}), std::logic_error) << row.name;
  }
  // ...and the frame still runs them.
  GameObject::Create("hooks").AddComponent<Recorder>();
  EXPECT_THAT(Frame(), testing::ElementsAre("hooks.Start", "hooks.Frame", "hooks.LateFrame"));
}

TEST_F(FrameScheduleTest, AStageThatThrowsIsLoggedByNameAndTheFrameGoesOn) {
  world_.SetStage(engine::Stage::Animation, [] { throw std::runtime_error("broken"); });
  world_.SetStage(engine::Stage::Render, [] { Journal().push_back("render"); });
  EXPECT_EQ(Frame(), (std::vector<std::string>{"render"}));
  EXPECT_THAT(log.errors(), testing::ElementsAre("Exception in animation: broken"));
}

// A stage timer hears of each stage that ran, after it ran, and of a
// fixed-step stage once per step; a stage that throws is still timed.
TEST_F(FrameScheduleTest, AStageTimerIsToldOfEveryStageThatRan) {
  world_.SetStage(engine::Stage::Physics, [] { Journal().push_back("physics"); });
  world_.SetStage(engine::Stage::Animation, [] { throw std::runtime_error("broken"); });
  std::vector<std::string> timed;
  world_.SetStageTimer([&timed](engine::Stage stage, double seconds) {
    EXPECT_GE(seconds, 0.0);
    if (engine::RowOf(stage).owner == engine::Owner::Facility) timed.emplace_back(engine::RowOf(stage).name);
  });
  Frames(1);
  timed.clear();
  Frame(0.04);
  EXPECT_EQ(timed, (std::vector<std::string>{"physics", "physics", "animation"}));
  world_.SetStageTimer(nullptr);
  timed.clear();
  Frame(0.04);
  EXPECT_TRUE(timed.empty());
}

}  // namespace
}  // namespace coretest
