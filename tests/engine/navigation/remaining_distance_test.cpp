// remainingDistance: along the path's corners; 0 before the first path, the
// previous value while a new one is pending, infinity beyond the known corners.
#include <cmath>

#include "navigation_world.h"

namespace navtest {
namespace {

class RemainingDistanceTest : public ::testing::Test, protected NavigationWorld {};

TEST_F(RemainingDistanceTest, RunsAlongTheCornersAroundAWall) {
  Floor();
  StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 1.0f});
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -5.0f});
  EXPECT_EQ(agent.remainingDistance(), 0.0f) << "before the first path";
  EXPECT_FALSE(agent.pathPending());

  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), 0.0f) << "pending keeps the previous value";

  Frames(1);
  EXPECT_FALSE(agent.pathPending());
  // Around an end of the wall, kept 0.5 m off it: 2 * hypot(5.5, 4) + 2 = 15.6 m,
  // against 10 m in a straight line.
  EXPECT_NEAR(agent.remainingDistance(), 15.6f, 0.4f);

  Frames(60);
  const float walked_to = agent.remainingDistance();
  EXPECT_NEAR(walked_to, 15.6f - agent.speed * (1.0f - 0.22f), 0.6f) << "it shrinks as the agent walks";
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, -5.0f}));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), walked_to) << "pending keeps the previous value";
  Frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_LT(agent.remainingDistance(), walked_to);
}

TEST_F(RemainingDistanceTest, IsInfiniteWhileTheEndLiesBeyondTheKnownCorners) {
  // A slalom: walls from alternate sides, each leaving a gap at the other.
  Floor(30.0f);
  for (int i = 0; i < 12; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    StaticBox("Gate" + std::to_string(i), {side * 5.0f, 1.0f, -26.0f + 4.5f * static_cast<float>(i)},
              {50.0f, 2.0f, 0.5f});
  }
  NavMeshAgent& agent = Agent("Skier", {0.0f, 0.0f, -29.0f});
  agent.speed = 8.0f;
  agent.acceleration = 30.0f;
  agent.SetDestination({0.0f, 0.0f, 29.0f});
  Frames(1);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  ASSERT_TRUE(RunUntil([&] { return std::isfinite(agent.remainingDistance()); }, 3000))
      << "it becomes known as the corners behind are passed";
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 6000));
}

TEST_F(RemainingDistanceTest, APartialPathEndsAtTheReachablePointNearestTheDestination) {
  Floor(5.0f);
  Floor(5.0f, {20.0f, 0.0f, 0.0f});  // an island 10 m off
  NavMeshAgent& agent = Agent("Castaway", {0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent.SetDestination({20.0f, 0.0f, 0.0f}));
  Frames(1);
  ASSERT_TRUE(agent.hasPath());
  // The near floor's edge, kept 0.5 m in: x = 4.5.
  EXPECT_NEAR(agent.remainingDistance(), 4.5f, 0.25f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
  EXPECT_NEAR(agent.transform().position().x, 4.5f, 0.25f);
}

}  // namespace
}  // namespace navtest
