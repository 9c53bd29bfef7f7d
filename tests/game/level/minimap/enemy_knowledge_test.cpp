// Which enemies the minimap may show: seen in the open or heard firing,
// never through a wall before that, and never once dead.
#include <gtest/gtest.h>

#include <ostream>

#include "game/level/minimap/minimap_world.h"
#include "level/minimap/EnemyKnowledge.h"
#include "support/case_names.h"

namespace minimaptest {
namespace {

// One row of the visibility table. The soldier's feet are in world metres, with the eye 1.6 m
// above the origin, and shown is the answer after everything in the row has happened.
struct SightCase {
  const char* name;
  Vector3 feet;        // the soldier's
  bool wall_between;   // a tall wall halfway from the eye
  float heading;       // the camera's
  bool fires;
  bool dies;
  bool shown;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SightCase;
// failures then print the case name instead of raw bytes.
void PrintTo(const SightCase& c, std::ostream* out) { *out << c.name; }

class SoldierKnown : public MiniMapWorld, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SoldierKnown, OnlyOnceSeenOrHeardAndWhileAlive) {
  const SightCase& c = GetParam();
  EnemyScripts& soldier = Soldier(c.feet);
  // Half of the feet position plus 1.5 m puts a 3 m box on the floor midway. For feet at {2, 0,
  // 20} it is centred at {1, 1.5, 10} and spans z 7 to 13, across the line from the eye.
  if (c.wall_between) Box("Wall", c.feet * 0.5f + Vector3{0, 1.5f, 0}, {6, 3, 6});
  Face(c.heading);
  EnemyKnowledge knowledge;
  knowledge.Track(level);
  // Tracking comes first, as looking and hearing work on the tracked enemies. Death is set last,
  // with no further look, so Shown has to read it from the soldier itself.
  knowledge.Look(camera);
  if (c.fires) knowledge.Heard(soldier.gameObject(), c.feet + Vector3{0, 1.4f, 0}, kEye);
  if (c.dies) soldier.isdead = true;
  ASSERT_EQ(knowledge.enemies().size(), 1u);
  EXPECT_EQ(EnemyKnowledge::Shown(knowledge.enemies()[0]), c.shown);
}

// Distances bracket the limits: a shot is heard from about 20 m but not from 40 m, and a soldier
// in plain view at 70 m is too far to see.
INSTANTIATE_TEST_SUITE_P(
    Rules, SoldierKnown,
    ::testing::Values(SightCase{"SeenInTheOpen", {2, 0, 20}, false, 0, false, false, true},
                      SightCase{"HiddenBehindAWall", {2, 0, 20}, true, 0, false, false, false},
                      SightCase{"OutsideTheViewBehindTheBack", {0, 0, -20}, false, 0, false, false, false},
                      SightCase{"OutsideTheViewToTheSide", {20, 0, 1}, false, 0, false, false, false},
                      SightCase{"SeenOnceTurnedToward", {0, 0, -20}, false, 180, false, false, true},
                      SightCase{"BeyondSightRange", {0, 0, 70}, false, 0, false, false, false},
                      SightCase{"HeardThroughAWall", {2, 0, 20}, true, 0, true, false, true},
                      SightCase{"HeardBehindTheBack", {0, 0, -20}, false, 0, true, false, true},
                      SightCase{"TooFarToHear", {0, 0, -40}, false, 0, true, false, false},
                      SightCase{"DeadIsRemoved", {2, 0, 20}, false, 0, false, true, false},
                      SightCase{"HeardAndDeadIsRemoved", {0, 0, -20}, false, 0, true, true, false}),
    testing_support::ByName());

TEST_F(MiniMapWorld, AKnownSoldierStaysShownBehindAWallUntilItDies) {
  EnemyScripts& soldier = Soldier({0, 0, 20});
  EnemyKnowledge knowledge;
  knowledge.Track(level);
  knowledge.Look(camera);
  ASSERT_TRUE(EnemyKnowledge::Shown(knowledge.enemies()[0]));
  // The soldier moves behind the camera and a wall goes between them, so the second look cannot
  // see it; only what was learned earlier can keep it shown.
  soldier.transform().setPosition({0, 0, -20});
  Box("Wall", {0, 1.5f, -10}, {6, 3, 1});
  knowledge.Look(camera);
  EXPECT_TRUE(EnemyKnowledge::Shown(knowledge.enemies()[0])) << "out of sight, still known";
  soldier.isdead = true;
  EXPECT_FALSE(EnemyKnowledge::Shown(knowledge.enemies()[0]));
}

TEST_F(MiniMapWorld, ASoldierNotYetSpawnedIsNeitherSeenNorPartOfTheObjective) {
  EnemyScripts& waiting = Soldier({0, 0, 20});
  // Deactivating the root stands for a soldier that has not spawned. It is still in the tracked
  // list, so activating it needs only another look, not another Track.
  waiting.gameObject().SetActive(false);
  EnemyKnowledge knowledge;
  knowledge.Track(level);
  knowledge.Look(camera);
  ASSERT_EQ(knowledge.enemies().size(), 1u) << "tracked while waiting";
  EXPECT_FALSE(knowledge.enemies()[0].known);
  EXPECT_FALSE(knowledge.Objective());
  waiting.gameObject().SetActive(true);
  knowledge.Look(camera);
  EXPECT_TRUE(EnemyKnowledge::Shown(knowledge.enemies()[0]));
}

TEST_F(MiniMapWorld, ATankIsSeenLikeASoldierAndGoesWhenItBlowsUp) {
  tankscript& tank = Tank({3, 0, 25});
  // The wall covers x from -5 to -1 at z 10, while the line from the eye to the tank passes there
  // at x 1.2.
  Box("Wall", {-3, 1.5f, 10}, {4, 3, 1});  // beside the line of sight, not across it
  EnemyKnowledge knowledge;
  knowledge.Track(level);
  knowledge.Look(camera);
  ASSERT_EQ(knowledge.enemies().size(), 1u);
  EXPECT_EQ(knowledge.enemies()[0].kind, EnemyKnowledge::Kind::Tank);
  EXPECT_TRUE(EnemyKnowledge::Shown(knowledge.enemies()[0]));
  tank.explode = true;
  EXPECT_FALSE(EnemyKnowledge::Shown(knowledge.enemies()[0]));
}

TEST_F(MiniMapWorld, AShotHeardIsPinnedOnTheSoldierThatFiredIt) {
  // Both soldiers stand about 11 m off behind the camera, equally far, so distance from the
  // listener cannot decide who fired.
  EnemyScripts& near = Soldier({5, 0, -10}, "Near");
  Soldier({-5, 0, -10}, "Other");
  EnemyKnowledge knowledge;
  knowledge.Track(level);
  // A shot is reported by the soldier's root; a part of it counts the same.
  knowledge.Heard(*near.ChildObj, {5, 1.4f, -10}, kEye);
  EXPECT_TRUE(knowledge.enemies()[0].known);
  EXPECT_FALSE(knowledge.enemies()[1].known);
}

TEST_F(MiniMapWorld, TheObjectiveIsTheMiddleOfTheSoldiersStillAlive) {
  // The middle of A and B is x (10 - 10) / 2 = 0 and z (0 + 20) / 2 = 10. No look is taken, so
  // neither is known. Once A dies, B's own position remains.
  EnemyScripts& a = Soldier({10, 0, 0}, "A");
  Soldier({-10, 0, 20}, "B");
  Tank({50, 0, 50});  // no kill: not part of it
  EnemyKnowledge knowledge;
  knowledge.Track(level);
  ASSERT_TRUE(knowledge.Objective());
  EXPECT_EQ(*knowledge.Objective(), (Vector3{0, 0, 10})) << "known or not";
  a.isdead = true;
  EXPECT_EQ(*knowledge.Objective(), (Vector3{-10, 0, 20}));
}

}  // namespace
}  // namespace minimaptest
