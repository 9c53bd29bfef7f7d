// Agents walking a floor with a wall across the straight line between start and goal.
#include <algorithm>
#include <cmath>

#include "navigation_world.h"
#include "support/case_names.h"

namespace navtest {
namespace {

// Places the wall over x from -5 to 5 and z from -0.5 to 0.5. Walks from z -5 to 5 at x 0 have to
// go round it, while the tests that run along x 10 pass well clear.
class AgentMovementTest : public ::testing::Test, protected NavigationWorld {
 protected:
  AgentMovementTest() {
    Floor();
    StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 1.0f});
  }
  // Looks at the ground plane only, and the strict comparisons let a point on the wall's face
  // count as outside.
  static bool InsideWall(Vector3 p) { return std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f; }
};

struct StopCase {
  std::string name;
  float stopping_distance;
  bool auto_braking;
};

class StopAroundWallTest : public AgentMovementTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopAroundWallTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
  const Vector3 goal{0.0f, 0.0f, 5.0f};
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -5.0f});
  agent.stoppingDistance = GetParam().stopping_distance;
  agent.autoBraking = GetParam().auto_braking;
  ASSERT_TRUE(agent.SetDestination(goal));
  bool went_through = false;
  ASSERT_TRUE(RunUntil([&] {
    // Remembers a hit from an earlier check, since the final position alone would not show a walk
    // through the wall.
    went_through = went_through || InsideWall(agent.transform().position());
    return Arrived(agent);
  }));
  EXPECT_FALSE(went_through);
  const Vector3 end = agent.transform().position();
  // Height is dropped on both sides so that only ground distance counts. With a stopping distance
  // of 1.5 the two checks accept 1.4 to 1.55 m.
  EXPECT_LE(Vector3::Distance(Vector3{end.x, 0.0f, end.z}, goal), GetParam().stopping_distance + 0.05f);
  // It stops at the stopping distance, not short of it.
  EXPECT_GE(Vector3::Distance(Vector3{end.x, 0.0f, end.z}, goal), GetParam().stopping_distance - 0.1f);
  // Runs on after arrival to catch an agent that creeps or swings back once it has stopped.
  Frames(30);
  EXPECT_LT(Vector3::Distance(agent.transform().position(), end), 1e-4f) << "it stays stopped";
}

INSTANTIATE_TEST_SUITE_P(Stops, StopAroundWallTest,
                         ::testing::Values(StopCase{"AtTheEnd", 0.0f, true}, StopCase{"ShortOfTheEnd", 1.5f, true},
                                           StopCase{"AtTheEndWithoutBraking", 0.0f, false},
                                           StopCase{"ShortWithoutBraking", 1.5f, false}),
                         testing_support::ByName{});

// The bounds apply to the frames near the end of the run. Without braking they hold the agent at
// its full 3 m/s; with braking only the upper one bites, as no speed is below 0.
struct BrakingCase {
  std::string name;
  bool auto_braking;
  float lowest_speed_near_end;  // over the last 0.3 m before the end
  float highest_speed_near_end;
};

class BrakingTest : public AgentMovementTest, public ::testing::WithParamInterface<BrakingCase> {};

TEST_P(BrakingTest, SpeedOverTheLastStretch) {
  NavMeshAgent& agent = Agent("Runner", {10.0f, 0.0f, -8.0f});
  agent.speed = 3.0f;
  agent.acceleration = 8.0f;
  agent.autoBraking = GetParam().auto_braking;
  agent.SetDestination({10.0f, 0.0f, 8.0f});
  // A speed cannot be negative, so -1 marks that no frame has been seen yet.
  float lowest = Math::Infinity, highest = 0.0f, first_frame_speed = -1.0f;
  // Starts infinite so that the first frame is not taken for one of the last stretch.
  float remaining_before = Math::Infinity;
  ASSERT_TRUE(RunUntil([&] {
    const float speed = agent.velocity().magnitude();
    if (first_frame_speed < 0.0f) first_frame_speed = speed;
    // Frames that began within the last stretch, the landing one aside.
    if (remaining_before <= 0.3f && agent.remainingDistance() > 0.0f) {
      lowest = std::min(lowest, speed);
      highest = std::max(highest, speed);
    }
    // Updated after the check above, which needs the distance left when the frame began and not
    // when it ended.
    remaining_before = agent.remainingDistance();
    return Arrived(agent);
  }));
  // From rest, one frame can add no more than acceleration times frame time.
  EXPECT_LE(first_frame_speed, agent.acceleration * kFrame + 1e-3f) << "it starts from rest under its acceleration";
  EXPECT_GE(lowest, GetParam().lowest_speed_near_end);
  EXPECT_LE(highest, GetParam().highest_speed_near_end);
}

// Braking from 3 m/s at 8 m/s² takes 0.56 m: the last 0.3 m run at most sqrt(2 * 8 * 0.3).
INSTANTIATE_TEST_SUITE_P(Braking, BrakingTest,
                         ::testing::Values(BrakingCase{"Off", false, 2.99f, 3.01f},
                                           BrakingCase{"On", true, 0.0f, 2.2f}),
                         testing_support::ByName{});

struct TurnCase {
  std::string name;
  float angular_speed;
};

class TurnRateTest : public AgentMovementTest, public ::testing::WithParamInterface<TurnCase> {};

// Heading in degrees around the vertical axis, read from where the rotation carries forward: +z
// gives 0, +x gives 90, and straight back lies at the seam of 180 and -180.
float Yaw(const Transform& t) {
  const Vector3 f = t.rotation() * Vector3::forward();
  return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

TEST_P(TurnRateTest, TurnsAtMostAngularSpeedTowardWhereItSteers) {
  // Facing +z with the destination straight behind.
  NavMeshAgent& agent = Agent("Turner", {10.0f, 0.0f, 5.0f});
  agent.angularSpeed = GetParam().angular_speed;
  agent.SetDestination({10.0f, 0.0f, -10.0f});
  // The largest turn one frame allows, in degrees.
  const float cap = GetParam().angular_speed * kFrame;
  float yaw = Yaw(agent.transform());
  float largest_step = 0.0f;
  // A half turn at the slow rate of 90 degrees a second takes 2 seconds, so the run has to last
  // longer than that for the final check to hold.
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    const float now = Yaw(agent.transform());
    // DeltaAngle keeps the seam from counting as a huge step: 179 to -179 is 2 degrees, not 358.
    largest_step = std::max(largest_step, std::abs(Math::DeltaAngle(yaw, now)));
    yaw = now;
  }
  EXPECT_LE(largest_step, cap + 1e-3f);
  EXPECT_GT(largest_step, cap * 0.9f) << "it turns as fast as it may";
  EXPECT_NEAR(std::abs(Math::DeltaAngle(yaw, 180.0f)), 0.0f, 1.0f) << "and ends facing the destination";
}

INSTANTIATE_TEST_SUITE_P(Rates, TurnRateTest,
                         ::testing::Values(TurnCase{"Slow", 90.0f}, TurnCase{"Quick", 360.0f}),
                         testing_support::ByName{});

struct PassingCase {
  std::string name;
  float radius_a;
  float radius_b;
};

class PassingTest : public AgentMovementTest, public ::testing::WithParamInterface<PassingCase> {};

TEST_P(PassingTest, TwoAgentsHeadOnKeepTheSumOfTheirRadiiApartAndBothArrive) {
  // Both walk the same line in opposite directions, so neither could arrive without giving way.
  NavMeshAgent& a = Agent("A", {10.0f, 0.0f, -8.0f});
  NavMeshAgent& b = Agent("B", {10.0f, 0.0f, 8.0f});
  a.radius = GetParam().radius_a;
  b.radius = GetParam().radius_b;
  a.SetDestination({10.0f, 0.0f, 8.0f});
  b.SetDestination({10.0f, 0.0f, -8.0f});
  float closest = Math::Infinity;
  ASSERT_TRUE(RunUntil([&] {
    // Tracks the smallest gap over the whole run, since the moment of passing falls somewhere in
    // the middle.
    closest = std::min(closest, Vector3::Distance(a.transform().position(), b.transform().position()));
    return Arrived(a) && Arrived(b);
  }));
  const float sum = a.radius + b.radius;
  // For two radii of 0.35 the gap must lie from 0.6 to below 1.35 m, and for 0.35 with 1.0 from
  // 1.25 to below 2.0 m. The upper bound catches agents that keep a wide gap regardless of size.
  EXPECT_GE(closest, sum - 0.1f);
  EXPECT_LT(closest, sum + 0.65f) << "the gap follows their radii";
}

INSTANTIATE_TEST_SUITE_P(Radii, PassingTest,
                         ::testing::Values(PassingCase{"HalfMetreEach", 0.5f, 0.5f},
                                           PassingCase{"TwoSoldiers", 0.35f, 0.35f},
                                           PassingCase{"SoldierAndAWideOne", 0.35f, 1.0f}),
                         testing_support::ByName{});

// The two ways to switch an agent off: its whole object, or the component alone.
enum class Switch { Object, Component };

struct StandCase {
  std::string name;
  Switch what;
};

class DisabledAgentTest : public AgentMovementTest, public ::testing::WithParamInterface<StandCase> {
 protected:
  // Goes through the case's switch for off and on alike, so the test body is the same for both.
  void Set(NavMeshAgent& agent, bool on) {
    if (GetParam().what == Switch::Object)
      agent.gameObject().SetActive(on);
    else
      agent.setEnabled(on);
  }
};

TEST_P(DisabledAgentTest, StandsWhileOffAndWalksOnWhenBackOn) {
  NavMeshAgent& agent = Agent("Sleeper", {10.0f, 0.0f, -8.0f});
  agent.SetDestination({10.0f, 0.0f, 8.0f});
  // Lets it get under way first, so that switching off has to halt a moving agent.
  Frames(30);
  const Vector3 parked = agent.transform().position();
  Set(agent, false);
  Frames(60);
  EXPECT_LT(Vector3::Distance(agent.transform().position(), parked), 1e-5f);
  // A warp while off moves it, and it still stands.
  ASSERT_TRUE(agent.Warp({12.0f, 0.0f, -8.0f}));
  // The reference is the place the warp really put it, which may differ slightly from the point
  // asked for; the x check below bounds that difference.
  const Vector3 warped = agent.transform().position();
  Frames(30);
  EXPECT_LT(Vector3::Distance(agent.transform().position(), warped), 1e-5f);
  EXPECT_NEAR(warped.x, 12.0f, 0.05f);
  EXPECT_FALSE(agent.SetDestination({10.0f, 0.0f, 8.0f})) << "only an agent on the mesh plans";
  Set(agent, true);
  // The destination is given anew, so the rest does not depend on the earlier route outlasting the
  // pause and the warp.
  ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 8.0f}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
  EXPECT_LT(Vector3::Distance(agent.transform().position(), {10.0f, 0.0f, 8.0f}), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Off, DisabledAgentTest,
                         ::testing::Values(StandCase{"ObjectInactive", Switch::Object},
                                           StandCase{"ComponentDisabled", Switch::Component}),
                         testing_support::ByName{});

}  // namespace
}  // namespace navtest
