// A chase: the destination set every frame toward a target that moves, as the
// soldiers do. The agent keeps its path and its pace, the path is not pending
// frame after frame, and remainingDistance follows the path to the target.
#include <cmath>

#include "navigation_world.h"
#include "support/case_names.h"

namespace navtest {
namespace {

struct ChaseCase {
  std::string name;
  float stopping_distance;
};

class ChaseTest : public ::testing::Test, protected NavigationWorld, public ::testing::WithParamInterface<ChaseCase> {
 protected:
  ChaseTest() {
    Floor();
    StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 1.0f});
  }
  static float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z}); }
};

TEST_P(ChaseTest, SettingTheDestinationEveryFrameArrivesAndTracksTheRemainingDistance) {
  NavMeshAgent& agent = Agent("Soldier", {0.0f, 0.0f, -5.0f});
  agent.angularSpeed = 360.0f;
  agent.autoBraking = false;
  agent.stoppingDistance = GetParam().stopping_distance;
  // The target walks west behind the wall at 1.5 m/s for 6 s, then stands.
  const Vector3 start{8.0f, 0.0f, 6.0f};
  const auto target_at = [&](int frame) {
    return start + Vector3{-1.5f * kFrame * static_cast<float>(std::min(frame, 360)), 0.0f, 0.0f};
  };
  int pending_after_set = 0;
  float fastest = 0.0f;
  for (int frame = 0; frame < 900; ++frame) {
    const Vector3 target = target_at(frame);
    ASSERT_TRUE(agent.SetDestination(target));
    if (agent.pathPending()) ++pending_after_set;
    Frames(1);
    ASSERT_FALSE(agent.pathPending()) << "planned by the navigation stage, frame " << frame;
    const Vector3 at = agent.transform().position();
    const float straight = FlatDistance(at, target);
    ASSERT_TRUE(std::isfinite(agent.remainingDistance())) << frame;
    EXPECT_GE(agent.remainingDistance(), straight - 0.05f) << "never shorter than the straight line, frame " << frame;
    // Past the wall nothing stands between them: the path is the straight line.
    if (at.z > 1.5f) {
      EXPECT_NEAR(agent.remainingDistance(), straight, 0.05f) << frame;
    }
    if (frame > 60 && at.z < -1.0f) fastest = std::max(fastest, agent.velocity().magnitude());
  }
  EXPECT_LE(pending_after_set, 2) << "a nearby destination moves the path's end at once";
  EXPECT_NEAR(fastest, agent.speed, 0.05f) << "re-set every frame, it keeps its pace";
  const Vector3 end = target_at(900);
  const float gap = FlatDistance(agent.transform().position(), end);
  EXPECT_LE(gap, GetParam().stopping_distance + 0.05f);
  EXPECT_GE(gap, GetParam().stopping_distance - 0.1f) << "it stops at the stopping distance, not on the target";
  EXPECT_NEAR(agent.remainingDistance(), gap, 0.05f);
  EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
}

// A metre, and an attack distance.
INSTANTIATE_TEST_SUITE_P(Distances, ChaseTest,
                         ::testing::Values(ChaseCase{"OneMetre", 1.0f}, ChaseCase{"AttackDistance", 6.0f}),
                         testing_support::ByName{});

}  // namespace
}  // namespace navtest
