// An agent rounding the end of a box that stands close to a wall, through the
// narrow gap between them: it walks on along its corridor to the end and
// never stands still while it has a path (the crowd's avoidance counts the
// walls it hugs there as hit, and near the end a bystander's push can cancel
// the little speed it asks for).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigation_world.h"
#include "support/case_names.h"

namespace navtest {
namespace {

struct GapCase {
  std::string name;
  float speed;  // a soldier's walk and run, and a fast route walker
  float acceleration;
  float gap;       // metres of free floor between the box's west end and the wall
  bool bystander;  // another agent stands near the far corner
};

// A 6 × 3 m box against a wall on its east side; a second wall west of it
// leaves `gap` metres to pass. The walk goes from north of the box to south.
class CornerGapTest : public ::testing::Test, protected NavigationWorld, public ::testing::WithParamInterface<GapCase> {
 protected:
  CornerGapTest() {
    Floor();
    StaticBox("Tank", {0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 3.0f});
    StaticBox("EastWall", {3.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f});
    StaticBox("WestWall", {-3.5f - GetParam().gap, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f});
  }
};

TEST_P(CornerGapTest, RoundsTheEndOfTheBoxAndArrives) {
  const Vector3 goal{1.5f, 0.0f, -4.0f};
  NavMeshAgent& agent = Agent("Soldier", {1.5f, 0.0f, 4.0f});
  agent.speed = GetParam().speed;
  agent.acceleration = GetParam().acceleration;
  agent.angularSpeed = 360.0f;
  agent.autoBraking = false;
  agent.stoppingDistance = 1.0f;
  if (GetParam().bystander) Agent("Bystander", {-1.0f, 0.0f, -4.5f});
  ASSERT_TRUE(agent.SetDestination(goal));
  int still_frames = 0, longest_still = 0;
  const bool arrived = RunUntil(
      [&] {
        const bool moving = agent.velocity().magnitude() > 1e-3f;
        still_frames = moving ? 0 : still_frames + 1;
        if (!Arrived(agent)) longest_still = std::max(longest_still, still_frames);
        return Arrived(agent);
      },
      3600);
  const Vector3 end = agent.transform().position();
  EXPECT_TRUE(arrived) << "stopped at " << end.x << ", " << end.z << " with " << agent.remainingDistance() << " m left";
  EXPECT_LT(longest_still, 2) << "frames it stood still with a path ahead";
}

std::vector<GapCase> Cases() {
  std::vector<GapCase> cases;
  for (const bool bystander : {false, true})
    for (const float gap : {1.0f, 1.2f, 1.3f, 1.5f})
      for (const float speed : {1.8f, 3.5f, 12.0f}) {
        const auto tenths = [](float v) { return std::to_string(std::lround(v * 10.0f)); };
        cases.push_back({"Gap" + tenths(gap) + "dm_Speed" + tenths(speed) + (bystander ? "_Bystander" : ""), speed,
                         speed > 10.0f ? 60.0f : 8.0f, gap, bystander});
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Soldiers, CornerGapTest, ::testing::ValuesIn(Cases()), testing_support::ByName{});

}  // namespace
}  // namespace navtest
