// Enemy groups brought in at once or one by one.
#include <gmock/gmock.h>

#include "game/level/level_world.h"
#include "level/SpawnEnemy.h"
#include "level/SpawnEnemyOneByOne.h"

namespace level_tests {
namespace {

// Builds inactive enemies, hands them to a spawner and counts how many become active. A SpawnEnemy
// group switches on its whole list, either in its first frame or when EnableEnemies is called, and
// raises OnNull once removals leave the list empty, which can bring in another group.
// SpawnEnemyOneByOne runs each EnemySpawn as a scheduler sequence, so its end is seen by the
// sequence count falling back to the number taken beforehand.
class Spawners : public LevelWorld {
 protected:
  std::vector<Handle<GameObject>> Enemies(int count, const std::string& group) {
    std::vector<Handle<GameObject>> enemies;
    for (int i = 0; i < count; ++i) enemies.emplace_back(&Object(group + std::to_string(i), false));
    return enemies;
  }
  // The group on an inactive object, so its fields are set before it starts.
  SpawnEnemy& Group(bool at_start, std::vector<Handle<GameObject>> enemies) {
    GameObject& object = Object("Group", false);
    SpawnEnemy& group = object.AddComponent<SpawnEnemy>();
    group.IsStart = at_start;
    // The group owns its own list, so removals shrink that one while the test's list still counts
    // every enemy.
    group.Enemies = std::move(enemies);
    object.SetActive(true);
    return group;
  }
  static int Active(const std::vector<Handle<GameObject>>& enemies) {
    int active = 0;
    for (const auto& e : enemies) active += e->activeSelf() ? 1 : 0;
    return active;
  }
};

TEST_F(Spawners, AGroupForTheStartComesInWhenItStartsAndIgnoresLaterCalls) {
  const auto enemies = Enemies(3, "A");
  SpawnEnemy& group = Group(true, enemies);
  EXPECT_EQ(Active(enemies), 0);
  Frames(1);
  EXPECT_EQ(Active(enemies), 3);
  enemies[1]->SetActive(false);
  // Enemy 1 was switched off by hand, so a second activation of the group would show here.
  group.EnableEnemies();
  EXPECT_FALSE(enemies[1]->activeSelf());
}

TEST_F(Spawners, AGroupForAnEventWaitsForIt) {
  const auto enemies = Enemies(2, "B");
  SpawnEnemy& group = Group(false, enemies);
  Frames(1);
  EXPECT_EQ(Active(enemies), 0);
  group.EnableEnemies();
  EXPECT_EQ(Active(enemies), 2);
}

TEST_F(Spawners, ClearingAGroupBringsInTheNextOne) {
  const auto first_enemies = Enemies(2, "First");
  const auto next_enemies = Enemies(2, "Next");
  SpawnEnemy& first = Group(true, first_enemies);
  SpawnEnemy& next = Group(false, next_enemies);
  Bind(first.OnNull, next, "EnableEnemies");
  Frames(1);

  first.RemoveEnemiesFromList(next_enemies[0].get());
  EXPECT_EQ(first.Enemies.size(), 2u) << "not in the list: nothing changes";
  first.RemoveEnemiesFromList(first_enemies[1].get());
  EXPECT_EQ(first.Enemies, std::vector<Handle<GameObject>>{first_enemies[0]});
  // One enemy is still listed, so the event must not have been raised yet.
  EXPECT_EQ(Active(next_enemies), 0);
  first.RemoveEnemiesFromList(first_enemies[0].get());
  EXPECT_TRUE(first.Enemies.empty());
  // No frame has run since the last removal: the event and the next group's activation both happen
  // inside that call.
  EXPECT_EQ(Active(next_enemies), 2);
}

TEST_F(Spawners, OnlyTheFirstOccurrenceIsRemovedAndAnEmptyListRaisesAgain) {
  const auto enemies = Enemies(1, "C");
  // The same enemy is listed twice, so the first removal leaves one entry and raises nothing; the
  // second empties the list.
  SpawnEnemy& group = Group(false, {enemies[0], enemies[0]});
  GameObject& cleared = Object("Cleared", false);
  Bind(group.OnNull, cleared, "SetActive", true);
  group.RemoveEnemiesFromList(enemies[0].get());
  EXPECT_EQ(group.Enemies.size(), 1u);
  EXPECT_FALSE(cleared.activeSelf());
  group.RemoveEnemiesFromList(enemies[0].get());
  EXPECT_TRUE(cleared.activeSelf());
  // Switched off again so that a second raise can be told from the first.
  cleared.SetActive(false);
  group.RemoveEnemiesFromList(enemies[0].get());
  EXPECT_TRUE(cleared.activeSelf()) << "raised again on the empty list";
}

TEST_F(Spawners, OneByOneActivatesAtTheGapsAndEndsOneGapAfterTheLast) {
  const auto enemies = Enemies(3, "D");
  SpawnEnemyOneByOne& spawner = Object("OneByOne").AddComponent<SpawnEnemyOneByOne>();
  spawner.GapTime = 2.0f;
  spawner.Enemies = enemies;
  Frames(1);
  const std::size_t idle = world.scheduler().sequenceCount();

  spawner.EnemySpawn();
  std::vector<long long> activated;
  long long ended = -1;
  for (int frame = 0; frame <= 7 * kFps; ++frame) {
    // Checked before each frame runs, so frame 0 is the state right after EnemySpawn and the first
    // enemy must come in within the call. The 2 s gap is 120 frames, which gives 0, 120 and 240.
    if (static_cast<int>(activated.size()) < Active(enemies)) activated.push_back(frame);
    if (ended < 0 && world.scheduler().sequenceCount() == idle) ended = frame;
    Frames(1);
  }
  EXPECT_THAT(activated, ::testing::ElementsAre(0, 120, 240));
  EXPECT_EQ(ended, 360) << "6 s";
}

TEST_F(Spawners, OneByOneWithNoEnemiesEndsAtOnce) {
  SpawnEnemyOneByOne& spawner = Object("Empty").AddComponent<SpawnEnemyOneByOne>();
  spawner.GapTime = 2.0f;
  Frames(1);
  const std::size_t idle = world.scheduler().sequenceCount();
  spawner.EnemySpawn();
  // No frame runs after the call, so an empty list must not wait out even one gap.
  EXPECT_EQ(world.scheduler().sequenceCount(), idle);
}

TEST_F(Spawners, EachCallStartsItsOwnSequence) {
  const auto enemies = Enemies(2, "E");
  SpawnEnemyOneByOne& spawner = Object("Twice").AddComponent<SpawnEnemyOneByOne>();
  spawner.GapTime = 1.0f;
  spawner.Enemies = enemies;
  Frames(1);
  const std::size_t idle = world.scheduler().sequenceCount();
  spawner.EnemySpawn();
  Frames(30);
  // The first sequence is halfway through its 1 s gap, so both must be running: the new call
  // neither replaces it nor is ignored.
  spawner.EnemySpawn();
  EXPECT_EQ(world.scheduler().sequenceCount(), idle + 2);
}

}  // namespace
}  // namespace level_tests
