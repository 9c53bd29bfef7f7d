// Chasing, giving up, the attack distance, the shots and the pause of the
// fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ai/brain_world.h"
#include "level/Variables.h"
#include "support/case_names.h"

namespace braintest {
namespace {

// Shots are noticed only at the end of a frame, so the upper time limits below allow for whole
// frames.
constexpr double kFrameSeconds = 1.0 / 60.0;

class ChaseTest : public BrainWorld {
 protected:
  // A guard at the origin facing +Z, deaf, so the test says what it perceives.
  AISoldier Guard(Vector3 feet = {}) {
    // With hearing off and a standing behaviour, the tests start a chase by setting playerDetected
    // themselves.
    return AI(feet, {}, [](AIData& data) {
      data.enemyBehavior = AIData::EnemyType::Standing;
      data.canHear = false;
    });
  }
};

// player is where the target stands, wall adds an obstacle between the two, and givesUp is the
// expected outcome.
struct RetreatCase {
  std::string name;
  Vector3 player;
  bool wall;
  bool givesUp;
};

class RetreatTest : public ChaseTest, public ::testing::WithParamInterface<RetreatCase> {};

TEST_P(RetreatTest, ChaseEndsWhenThePathExceedsSixteenMetres) {
  const RetreatCase& c = GetParam();
  // The wall spans x from -15 to 15, so the way round either end to a player 8 m ahead is over 30
  // m. This row tells path length from straight-line distance.
  if (c.wall) StaticBox("Wall", {0.0f, 1.5f, 3.0f}, {30.0f, 3.0f, 1.0f});
  PlayerAt(c.player);
  AISoldier guard = Guard();
  Frames(1);
  guard.ai->playerDetected = true;
  bool gaveUp = false;
  // Watches for up to 60 frames, one second, and stops at the first reset, so a flag raised only
  // briefly still counts.
  for (int frame = 0; frame < 60 && !gaveUp; ++frame) {
    Frames(1);
    gaveUp = guard.ai->patrolReset;
  }
  EXPECT_EQ(gaveUp, c.givesUp);
  if (!c.givesUp) {
    EXPECT_TRUE(guard.ai->playerDetected);
    EXPECT_TRUE(guard.ai->isAttacking);
  }
}

// The open rows at 15 m and 17 m lie on either side of the 16 m limit.
INSTANTIATE_TEST_SUITE_P(
    Paths, RetreatTest,
    ::testing::Values(RetreatCase{"OpenAt15m", {0.0f, 0.0f, 15.0f}, false, false},
                      RetreatCase{"OpenAt17m", {0.0f, 0.0f, 17.0f}, false, true},
                      RetreatCase{"BehindAWallAt8m", {0.0f, 0.0f, 8.0f}, true, true}),
    testing_support::ByName());

// The path still under its feet when it spots the player leads to a far
// waypoint: neither a reason to give up nor to open fire.
TEST_F(ChaseTest, ThePatrolsPathIsNotTakenForThePathToThePlayer) {
  PlayerAt({-10.0f, 0.0f, 0.0f});
  AISoldier soldier = AI({}, {{0.0f, 0.0f, 0.0f}, {24.0f, 0.0f, 0.0f}}, [](AIData& data) { data.canHear = false; });
  // The first waypoint is under the soldier's feet, so the test waits until the agent has been
  // sent on to the far one.
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(soldier.agent->destination(), {24.0f, 0.0f, 0.0f}) < 0.5f; }));
  Frames(5);
  // This precondition gives the test its meaning: if the leftover path were read as the way to the
  // player, its length alone would end the chase.
  ASSERT_GT(soldier.agent->remainingDistance(), 16.0f);
  soldier.ai->playerDetected = true;
  // Two frames cover the moment of the switch, when the agent may still report the old path.
  Frames(2);
  EXPECT_FALSE(soldier.ai->patrolReset);
  EXPECT_FALSE(soldier.ai->hasFiredOne);
  EXPECT_TRUE(soldier.ai->playerDetected);
}

TEST_F(ChaseTest, AttackDistanceIsDrawnOnceBetweenTheConfiguredEnds) {
  PlayerAt({0.0f, 0.0f, -40.0f});
  std::vector<AISoldier> guards;
  // The 24 guards stand 2 m apart from x = -23 to x = 23, each making its own draw.
  for (int i = 0; i < 24; ++i) guards.push_back(Guard({-23.0f + 2.0f * i, 0.0f, 20.0f}));
  Frames(1);
  // Both starting values lie outside the 4 to 8 m range, so the first guard replaces them.
  float lowest = 100.0f;
  float highest = 0.0f;
  for (const AISoldier& guard : guards) {
    const float d = guard.ai->distanceToAttackFrom;
    EXPECT_GE(d, 4.0f);
    EXPECT_LE(d, 8.0f);
    lowest = std::min(lowest, d);
    highest = std::max(highest, d);
  }
  // Shows that the draws spread over the range and are not one constant. With an even draw, the
  // chance that 24 guards all miss the lowest metre is 0.75 to the power 24, about 0.1 percent.
  EXPECT_LT(lowest, 5.0f);
  EXPECT_GT(highest, 7.0f);
  const float drawn = guards[0].ai->distanceToAttackFrom;
  guards[0].data->minAttackDistance = 1.0f;
  guards[0].data->maxAttackDistance = 2.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(guards[0].ai->distanceToAttackFrom, drawn) << "drawn at start only";
  EXPECT_FLOAT_EQ(guards[0].ai->maxAttackDistance, 2.0f) << "while the ends are copied every frame";
}

TEST_F(ChaseTest, RunsToItsAttackDistanceAndTurnsToThePlayerUpright) {
  // The player is raised to 1.7 m, so a guard that turned straight at it would tilt and fail the
  // upright check.
  GameObject& player = PlayerAt({3.0f, 1.7f, 14.0f});
  AISoldier guard = Guard();
  Frames(1);
  guard.ai->playerDetected = true;
  Frames(20);
  EXPECT_FLOAT_EQ(guard.agent->speed, 3.5f);
  EXPECT_TRUE(guard.scripts->_anim->GetCurrentAnimatorStateInfo(0).IsName("Run") ||
              guard.scripts->_anim->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  ASSERT_TRUE(RunUntil([&] { return guard.ai->hasFiredOne; }, 10.0));
  // Gives the guard time to come to rest and finish turning before its position and facing are
  // measured.
  Seconds(1.0);
  const float reach = guard.ai->distanceToAttackFrom;
  const Vector3 at = guard.model->transform().position();
  EXPECT_NEAR(FlatDistance(at, player.transform().position()), reach, 0.35f);
  Vector3 toPlayer = player.transform().position() - at;
  toPlayer.y = 0.0f;
  // A dot product above 0.999 means facing within about 2.6 degrees of the player, measured on the
  // floor plane.
  EXPECT_GT(Vector3::Dot(guard.model->transform().forward(), toPlayer.normalized()), 0.999f);
  EXPECT_NEAR(guard.model->transform().up().y, 1.0f, 1e-5f) << "turned about the vertical axis only";
  EXPECT_TRUE(guard.scripts->_anim->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
}

// hasFiredOne turns true when the shot is scheduled, not when the bullet leaves. It therefore
// marks the moment the attack distance is reached, and the delay is measured from there to the
// first pooled bullet.
TEST_F(ChaseTest, FirstShotComesTwoToThreeAndAHalfSecondsAfterReachingAttackDistance) {
  GameObject& player = PlayerAt({0.0f, 0.0f, 9.0f});
  AISoldier guard = Guard();
  Frames(1);
  guard.ai->playerDetected = true;
  ASSERT_TRUE(RunUntil([&] { return guard.ai->hasFiredOne; }, 10.0));
  EXPECT_LE(guard.agent->remainingDistance(), guard.ai->distanceToAttackFrom + 1e-3f);
  const double reached = Now();
  // Resets the bullet baseline so that the loop reports only what is fired from here on.
  NewShots();
  player.transform().setPosition({0.0f, 0.0f, -25.0f});  // gone before the shot
  double fired = -1.0;
  // The 5 s limit lies beyond the longest delay of 3.5 s, so a missing shot ends the loop with
  // fired still at -1.
  while (fired < 0.0 && Now() - reached < 5.0) {
    Frames(1);
    if (NewShots() > 0) fired = Now();
  }
  ASSERT_GE(fired, 0.0) << "fired even though the player left";
  EXPECT_GE(fired - reached, 2.0 - 1e-9);
  EXPECT_LE(fired - reached, 3.5 + kFrameSeconds + 1e-9);
}

TEST_F(ChaseTest, LaterShotsFollowAtTheSameIntervalWhileInRange) {
  PlayerAt({0.0f, 0.0f, 6.0f});
  AISoldier guard = Guard();
  Frames(1);
  guard.ai->playerDetected = true;
  std::vector<double> shots;
  // Six shots at the longest interval take about 21 s, so 40 s leaves ample room for the short
  // approach.
  while (shots.size() < 6 && Now() < 40.0) {
    Frames(1);
    if (NewShots() > 0) shots.push_back(Now());
  }
  ASSERT_EQ(shots.size(), 6u);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 2.0 - 1e-9);
    // Both ends of an interval are rounded to frames, hence two frames of allowance, about 3.53 s
    // in total.
    EXPECT_LE(shots[i] - shots[i - 1], 3.5 + 2 * kFrameSeconds + 1e-9);
  }
}

TEST_F(ChaseTest, WithoutTheSoldierLayerNoShotIsFired) {
  PlayerAt({0.0f, 0.0f, 6.0f});
  AISoldier guard = Guard();
  // Removed before the first frame, so the brain runs without the soldier layer from its start.
  guard.ai->_EnemyScripts = nullptr;
  Frames(1);
  guard.ai->playerDetected = true;
  // Eight seconds would hold at least two shots even at the longest interval.
  EXPECT_EQ(ShotsDuring(8.0), 0);
  EXPECT_TRUE(guard.ai->playerDetected) << "it keeps aiming";
}

TEST_F(ChaseTest, AShotDueWhileTheFightIsOffIsDroppedAndItsFlagsCleared) {
  PlayerAt({0.0f, 0.0f, 6.0f});
  AISoldier guard = Guard();
  Frames(1);
  guard.ai->playerDetected = true;
  ASSERT_TRUE(RunUntil([&] { return guard.ai->hasFiredOne; }, 10.0));
  // The shot is already scheduled but at least 2 s away, so it comes due while the fight is off.
  Variables::GameStart = false;
  // Four seconds outlast the longest delay, so the pending shot has had its moment by the time the
  // flags are read.
  EXPECT_EQ(ShotsDuring(4.0), 0);
  EXPECT_FALSE(guard.ai->hasFiredOne);
  EXPECT_FALSE(guard.ai->hasPlayedShootingSound);
  EXPECT_EQ(ShotsDuring(6.0), 0);
  EXPECT_FALSE(guard.ai->hasFiredOne) << "no new shot is scheduled while paused";
  Variables::GameStart = true;
  // Five seconds exceed the longest delay of 3.5 s, so a guard that resumes must fire at least
  // once.
  EXPECT_GT(ShotsDuring(5.0), 0) << "the fight goes on when the level does";
}

TEST_F(ChaseTest, WhileTheFightIsOffNothingIsDecided) {
  PlayerAt({0.0f, 0.0f, 10.0f});
  AISoldier guard = Guard();
  Frames(1);
  Variables::GameStart = false;
  // Detection is forced during the pause, so only GameStart can hold the guard back. Once it is
  // true again, the same flag starts the attack within a second.
  guard.ai->playerDetected = true;
  Seconds(3.0);
  EXPECT_FALSE(guard.ai->isAttacking);
  EXPECT_LT(FlatDistance(guard.model->transform().position(), {}), 0.01f);
  Variables::GameStart = true;
  Seconds(1.0);
  EXPECT_TRUE(guard.ai->isAttacking);
}

}  // namespace
}  // namespace braintest
