/*
 * Checks where the cover finder sends a body and which steps it allows, against box colliders in a
 * physics world. The CoverFinderWorld tests share a floor, a body and an enemy 12 m ahead, and add
 * walls before they ask the finder. CoverOutOfReach lays its own floor instead, so that a case can
 * cut it short.
 */
#include "bot/cover_finder.h"

#include <array>

#include "bot_world.h"

namespace bottest {
namespace {

// A body standing on a wide floor, an enemy ahead of it.
class CoverFinderWorld : public BotWorld {
 protected:
  static constexpr Vector3 kBody{0.0f, 0.9f, 0.0f};
  static constexpr float kHeight = 0.9f;
  static constexpr Vector3 kEnemy{0.0f, 1.3f, 12.0f};

  // The floor is 1 m thick with its centre at -0.5, so its top is at y = 0 and a body centre at
  // kHeight stands on it.
  CoverFinderWorld() { Wall({0, -0.5f, 0}, {60, 1, 60}); }

  bool Covered(const Vector3& point) const { return !finder.InLineOfFire(kEnemy, point); }

  CoverFinder finder{{"Head", "Enemy"}, {"Player"}};
  std::array<Vector3, 1> enemies{kEnemy};
};

TEST_F(CoverFinderWorld, ALineOfFireIsStoppedByAWallButPassesEnemiesAndTheBody) {
  EXPECT_TRUE(finder.InLineOfFire(kEnemy, kBody));
  GameObject& player = Object("Player", kBody);
  player.setTag("Player");
  // The box has no tag of its own; the Player tag of its parent is what marks it as part of the
  // body.
  Wall({0, 0, 0}, {0.8f, 1.8f, 0.8f}, &player);
  Enemy("Enemy", {0, 1.2f, 6});
  EXPECT_TRUE(finder.InLineOfFire(kEnemy, kBody)) << "its own body and a soldier in between";
  // The line drops from 1.3 at the enemy to 0.9 at the body and is at height 1.0 here, well inside
  // a wall that reaches from 0 to 2.
  GameObject& wall = Wall({0, 1, 3}, {2, 2, 0.3f});
  EXPECT_FALSE(finder.InLineOfFire(kEnemy, kBody));
  EXPECT_FALSE(finder.Exposed(kBody, enemies));
  wall.SetActive(false);
  EXPECT_TRUE(finder.Exposed(kBody, enemies));
}

TEST_F(CoverFinderWorld, FindsTheNearPlaceBehindABlockWithRoomToStand) {
  Wall({-6, 0.6f, 2}, {1.5f, 1.2f, 0.5f});
  // A block 1.2 m high is enough: for a body centre at z = 1, the line from the enemy crosses z =
  // 2 at a height of about 0.94.
  Wall({3, 0.6f, 2}, {1.5f, 1.2f, 0.5f});
  const auto place = finder.Find(kBody, kHeight, enemies);
  ASSERT_TRUE(place);
  EXPECT_TRUE(Covered(*place));
  // A point hidden only at its centre would leave the shoulders in the open, so 0.4 m to each side
  // must be hidden too.
  for (const Vector3 side : {Vector3{0.4f, 0, 0}, Vector3{-0.4f, 0, 0}}) EXPECT_TRUE(Covered(*place + side));
  EXPECT_GT(place->x, 0.0f) << "behind the nearer block";
  EXPECT_NEAR(place->y, kBody.y, 1e-4f);
}

TEST_F(CoverFinderWorld, WithNoPlaceHiddenFromAllHidesFromThoseThatCanShootIt) {
  const Vector3 behind{0, 1.3f, -12};
  Wall({0, 1, -0.8f}, {1.2f, 2, 0.3f});  // the one behind cannot shoot it where it stands
  // Behind this block the small wall no longer helps: the line from the rear enemy to x = 3, z = 1
  // passes z = -0.8 at x = 2.6, far outside the wall's edge at 0.6. The enemy ahead is the one
  // that can shoot the body now, so hiding from it decides.
  Wall({3, 0.6f, 2}, {1.5f, 1.2f, 0.5f});
  const std::array<Vector3, 2> both{kEnemy, behind};
  const auto place = finder.Find(kBody, kHeight, both);
  ASSERT_TRUE(place);
  EXPECT_TRUE(Covered(*place));
  EXPECT_TRUE(finder.InLineOfFire(behind, *place)) << "no place is hidden from both";
}

TEST_F(CoverFinderWorld, FindsNothingOnOpenGround) {
  EXPECT_FALSE(finder.Find(kBody, kHeight, enemies));
}

TEST_F(CoverFinderWorld, StandsStillWhenAlreadyCoveredByNothingItKnows) {
  // With no enemies there is nothing to hide from, and the finder must answer with a place, not
  // with none. Which place it gives is not checked.
  EXPECT_TRUE(finder.Find(kBody, kHeight, {}));
}

struct UnreachableCase {
  const char* name;
  Vector3 wall_at, wall_size;
  bool floor_ends;  // the floor stops a metre from the body, all round
};

// GoogleTest finds this by the type's namespace and prints the case name in place of raw bytes.
void PrintTo(const UnreachableCase& c, std::ostream* out) { *out << c.name; }

class CoverOutOfReach : public BotWorld, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(CoverOutOfReach, IsNotChosen) {
  const UnreachableCase& c = GetParam();
  Wall({0, -0.5f, 0}, c.floor_ends ? Vector3{2, 1, 2} : Vector3{60, 1, 60});
  Wall(c.wall_at, c.wall_size);
  const CoverFinder finder{{"Enemy"}, {"Player"}};
  const std::array<Vector3, 1> enemies{Vector3{0, 1.3f, 12}};
  const auto place = finder.Find({0, 0.9f, 0}, 0.9f, enemies);
  // The streamed part runs only when the check fails, which is when place holds a value to read.
  EXPECT_FALSE(place) << place->x << " " << place->z;
}

INSTANTIATE_TEST_SUITE_P(
    Bot, CoverOutOfReach,
    ::testing::Values(
        // The covered side of a long wall is across it: no straight walk gets there.
        UnreachableCase{"AcrossALongWall", {0, 1.5f, -1}, {60, 3, 0.3f}, false},
        UnreachableCase{"OffTheFloorsEdge", {3, 1, 3}, {1.5f, 2, 0.3f}, true}),
    [](const auto& test) { return std::string(test.param.name); });

struct StepCase {
  const char* name;
  Vector3 wall_at, wall_size;
  bool free;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class CoverStep : public CoverFinderWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CoverStep, IsFreeUnlessSomethingStandsInTheWay) {
  Wall(GetParam().wall_at, GetParam().wall_size);
  // The step is an offset from the body, so it ends at x = 1.2, where the obstacles stand. A box
  // with its top at 0.4 blocks it, while a shelf with its underside at 2.1 is above the body and
  // does not.
  EXPECT_EQ(finder.CanStep(kBody, kHeight, {1.2f, 0, 0}), GetParam().free);
}

INSTANTIATE_TEST_SUITE_P(Bot, CoverStep,
                         ::testing::Values(StepCase{"Open", {0, 1, 10}, {1, 1, 1}, true},
                                           StepCase{"AWall", {1.2f, 1, 0}, {0.3f, 2, 2}, false},
                                           StepCase{"AKneeHighBox", {1.2f, 0.2f, 0}, {0.3f, 0.4f, 2}, false},
                                           StepCase{"AShelfOverhead", {1.2f, 2.2f, 0}, {2, 0.2f, 2}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace bottest
