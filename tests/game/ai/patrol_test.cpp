// Patrols: the route in child order with pauses, random routes, standing
// guards, and the hidden waypoints.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ai/brain_world.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace braintest {
namespace {

// Steps the simulation frame by frame and reads a soldier's waiting flag and destination to
// rebuild its route and the length of its pauses. Pauses turns changes of that flag into records,
// and Heading maps the agent's destination back to a waypoint index. The route tests compare those
// records with child order or with the rules for random choice. The standing tests set the
// soldier's seeking and detection flags by hand and check where it walks and how fast.
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Pause {
  double seconds = 0.0;
  int nextWaypoint = -1;  // where the soldier heads when it ends
};

class PatrolTest : public BrainWorld {
 protected:
  // The waypoint nearest the agent's destination.
  static int Heading(const AISoldier& soldier) {
    // The destination is just a point, so the index is recovered by flat distance, ignoring
    // height. The search starts from waypoint 0, so the soldier must have at least one; on a tie
    // the lower index stays.
    const Vector3 to = soldier.agent->destination();
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(soldier.waypoints.size()); ++i) {
      if (FlatDistance(soldier.waypoints[i]->transform().position(), to) <
          FlatDistance(soldier.waypoints[nearest]->transform().position(), to))
        nearest = i;
    }
    return nearest;
  }

  // The first `count` pauses, each with where the soldier went next.
  std::vector<Pause> Pauses(const AISoldier& soldier, int count) {
    std::vector<Pause> pauses;
    // With waiting starting as false, a pause already running at the call is timed from the first
    // frame stepped here.
    double began = 0.0;
    bool waiting = false;
    // The limit on simulated time ends the loop for a soldier that stops pausing. The list is then
    // short, which the callers' size check reports.
    while (static_cast<int>(pauses.size()) < count && Now() < 200.0) {
      Frames(1);
      if (soldier.ai->isWaiting && !waiting) began = Now();
      // Recorded in the frame where the flag drops, when the agent already has its new
      // destination, so Heading gives the waypoint after the pause and not the one it was spent
      // at.
      if (!soldier.ai->isWaiting && waiting) pauses.push_back({Now() - began, Heading(soldier)});
      waiting = soldier.ai->isWaiting;
    }
    return pauses;
  }
};

TEST_F(PatrolTest, VisitsTheWaypointsInChildOrderWithPausesOfOneToFourSeconds) {
  PlayerAt({40.0f, 0.0f, 40.0f});
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f}, {{6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 6.0f}});
  EXPECT_EQ(soldier.ai->waypointCount, 3);
  const std::vector<Pause> pauses = Pauses(soldier, 7);
  ASSERT_EQ(pauses.size(), 7u);
  std::vector<int> route;
  for (const Pause& pause : pauses) {
    route.push_back(pause.nextWaypoint);
    EXPECT_GE(pause.seconds, 1.0 - 1e-9);
    // The end of a pause is noticed at a frame boundary, up to one frame after the drawn time;
    // 1e-9 absorbs rounding in the sums.
    EXPECT_LE(pause.seconds, 4.0 + kFrameSeconds + 1e-9);
  }
  // The first pause ends with the soldier heading for waypoint 0, so it waits once before walking.
  // Seven pauses cover two full rounds and the wrap into a third.
  EXPECT_EQ(route, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  const auto [shortest, longest] = std::minmax_element(pauses.begin(), pauses.end(),
      [](const Pause& a, const Pause& b) { return a.seconds < b.seconds; });
  EXPECT_GT(longest->seconds - shortest->seconds, 0.5) << "each pause is drawn afresh";
}

TEST_F(PatrolTest, PausesStartOnArrival) {
  PlayerAt({40.0f, 0.0f, 40.0f});
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f}, {{8.0f, 0.0f, 0.0f}, {-8.0f, 0.0f, 0.0f}});
  int arrivals = 0;
  bool waiting = soldier.ai->isWaiting;
  // Starts as the soldier's own position, so a pause begun before any walking counts as an arrival
  // where it stands.
  Vector3 target = soldier.model->transform().position();
  while (arrivals < 4 && Now() < 60.0) {
    Frames(1);
    if (soldier.ai->isWaiting && !waiting) {
      EXPECT_LE(FlatDistance(soldier.model->transform().position(), target), 1.1f);
      ++arrivals;
    }
    // Updated after the arrival check and not while waiting, so in the frame a pause begins it
    // still holds the point walked to, not the next one.
    if (!soldier.ai->isWaiting) target = soldier.agent->destination();
    waiting = soldier.ai->isWaiting;
  }
  EXPECT_EQ(arrivals, 4);
}

TEST_F(PatrolTest, RandomPatrollerNeverPicksTheSameWaypointTwiceInARow) {
  PlayerAt({40.0f, 0.0f, 40.0f});
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f},
                         {{5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.0f}},
                         [](AIData& data) { data.randomPatroler = true; });
  const std::vector<Pause> pauses = Pauses(soldier, 24);
  ASSERT_EQ(pauses.size(), 24u);
  std::vector<int> visits(4, 0);
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    ++visits[pauses[i].nextWaypoint];
    // The first pause has no predecessor to compare with.
    if (i > 0) {
      EXPECT_NE(pauses[i].nextWaypoint, pauses[i - 1].nextWaypoint) << "pause " << i;
    }
  }
  for (int count : visits) EXPECT_GT(count, 0) << "every waypoint comes up";
}

// A single waypoint leaves nothing else to draw: the soldier keeps returning
// to it, pausing there.
TEST_F(PatrolTest, RandomPatrollerWithOneWaypointKeepsGoingToIt) {
  PlayerAt({40.0f, 0.0f, 40.0f});
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f}, {{6.0f, 0.0f, 0.0f}},
                         [](AIData& data) { data.randomPatroler = true; });
  const std::vector<Pause> pauses = Pauses(soldier, 4);
  ASSERT_EQ(pauses.size(), 4u);
  for (const Pause& pause : pauses) EXPECT_EQ(pause.nextWaypoint, 0);
  // Pauses returns in the frame the last pause ends, so the soldier has not yet moved away from
  // the spot where it waited.
  EXPECT_LE(FlatDistance(soldier.model->transform().position(), {6.0f, 0.0f, 0.0f}), 1.1f);
}

TEST_F(PatrolTest, WaypointsAreHiddenAtWakeUp) {
  // Filled in by the setup lambda. The crate hangs under the root like a waypoint, so it shows
  // that hiding does not reach other children.
  MeshRenderer* prop = nullptr;  // a child of the root that is no waypoint
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f}, {{6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 6.0f}}, [&](AIData& data) {
    GameObject& child = GameObject::Create("Crate");
    child.transform().SetParent(&data.transform(), false);
    prop = &child.AddComponent<MeshRenderer>();
    prop->mesh = Mesh::Find("Cube");
  });
  EXPECT_TRUE(prop->enabled());
  for (GameObject* point : soldier.waypoints) {
    EXPECT_FALSE(point->GetComponent<Renderer>()->enabled());
    EXPECT_FALSE(point->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(point->activeSelf()) << "hidden, not switched off";
  }
  // Two entries: the crate is not taken as a patrol point, and the order is that of the children.
  ASSERT_EQ(soldier.ai->patrolPoints.size(), 2u);
  EXPECT_EQ(soldier.ai->patrolPoints[0].get(), &soldier.waypoints[0]->transform());
  EXPECT_EQ(soldier.ai->patrolPoints[1].get(), &soldier.waypoints[1]->transform());
}

class StandingTest : public BrainWorld {
 protected:
  AISoldier Guard(Vector3 feet) {
    // The guard gets waypoints all the same; the empty patrolPoints checked later shows that
    // standing soldiers do not use them.
    return AI(feet, {{6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}}, [](AIData& data) {
      data.enemyBehavior = AIData::EnemyType::Standing;
      data.canHear = false;  // this test says what it hears
    });
  }
};

TEST_F(StandingTest, NeverMovesUntilItHearsThePlayer) {
  GameObject& player = PlayerAt({0.0f, 0.0f, -12.0f});  // behind it
  AISoldier guard = Guard({0.0f, 0.0f, 0.0f});
  Seconds(15.0);
  // The brain holds the behaviour as a number, and 2 is its value for Standing.
  EXPECT_EQ(guard.ai->enemyType, 2);
  EXPECT_TRUE(guard.ai->patrolPoints.empty());
  EXPECT_LT(FlatDistance(guard.model->transform().position(), {}), 0.01f);
  EXPECT_FALSE(guard.ai->isWaiting);

  guard.ai->isSeeking = true;
  Seconds(2.0);
  // At 1.8 per second two seconds allow at most 3.6, so 2 leaves room for turning and speeding up.
  // Negative z is the player's side.
  EXPECT_LT(guard.model->transform().position().z, -2.0f) << "it walks to the noise";
  EXPECT_FLOAT_EQ(guard.agent->speed, 1.8f) << "at its walking pace";
  EXPECT_LT(FlatDistance(guard.ai->positionToInvestigate, player.transform().position()), 0.01f);
}

TEST_F(StandingTest, WalksBackToItsPostAfterAnAbandonedChase) {
  // Behind a long wall: near in a straight line, far along the floor.
  StaticBox("Wall", {0.0f, 1.5f, 3.0f}, {30.0f, 3.0f, 1.0f});
  // The straight distance is 8, but the wall reaches 15 to either side, so the way round is over
  // 30.
  PlayerAt({0.0f, 0.0f, 8.0f});
  AISoldier guard = Guard({0.0f, 0.0f, 0.0f});
  guard.ai->isSeeking = true;
  Seconds(3.0);
  const Vector3 away = guard.model->transform().position();
  // The guard must be well away from its post first, or the return checked at the end would prove
  // nothing.
  ASSERT_GT(FlatDistance(away, {}), 3.0f);

  // Seeking is switched off before detection is switched on, so the chase alone decides what
  // happens next.
  guard.ai->isSeeking = false;
  guard.ai->playerDetected = true;
  // Waits for the flag to rise and then to fall. Waiting for the fall alone would succeed at once,
  // before the chase was given up.
  ASSERT_TRUE(RunUntil([&] { return guard.ai->patrolReset; }, 1.0)) << "the path to the player is too long";
  ASSERT_TRUE(RunUntil([&] { return !guard.ai->patrolReset; }, 1.0));
  EXPECT_FALSE(guard.ai->playerDetected);
  EXPECT_FLOAT_EQ(guard.agent->speed, 1.8f);
  Seconds(10.0);
  EXPECT_LE(FlatDistance(guard.model->transform().position(), {}), 1.05f) << "back at its post";
  // Standing still as well as near, so a guard merely passing its post does not count.
  EXPECT_LT(guard.agent->velocity().magnitude(), 0.01f);
}

}  // namespace
}  // namespace braintest
