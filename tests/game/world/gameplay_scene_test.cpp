/*
 * Starts the gameplay scene headless for a stored mode and level and checks what then stands in
 * it: the environment, the active level object, the wiring of each level's fight, the pool's stock
 * and the player's place. Each test owns a GameplaySession, whose constructor has already run two
 * frames and skipped an opening cutscene, so the globals read afterwards belong to that running
 * scene. FightStart picks the event list that begins a level, and BindingOf then looks up an
 * operation in it by name.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "level/GameController.h"
#include "level/GameStatus.h"
#include "level/LevelManager.h"
#include "level/ObjectPooling.h"
#include "level/TimelineEvents.h"
#include "platform/rendering.h"
#include "player/FpsControllerVarnok.h"
#include "gameplay_session.h"

namespace {
using world_testing::GameplaySession;
using world_testing::kLevels;
using world_testing::kLevelsPerMode;

// Which level objects are switched on, per mode.
std::vector<std::vector<bool>> ActiveLevels() {
  std::vector<std::vector<bool>> active;
  for (int mode = 0; mode < world_testing::kModes; ++mode) {
    // The row is added before the levels are read, so a mode whose holder is not found gives an
    // empty row and fails the comparison, instead of moving the next mode into its place.
    active.emplace_back();
    for (GameObject* level : GameplaySession::Levels(mode)) active.back().push_back(level->activeSelf());
  }
  return active;
}

TEST(GameplayScene, AFreshStoreBuildsDustAtItsOwnPlaceAndStartsItsFirstLevel) {
  GameplaySession session;
  GameObject* dust = GameObject::Find("Dust");
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->transform().position(), Vector3::zero());
  EXPECT_EQ(GameObject::Find("Frost"), nullptr);
  // Rows are modes and columns are levels in child order: the one true at [0][0] is the first
  // level of Mode0_Dust.
  EXPECT_EQ(ActiveLevels(), (std::vector<std::vector<bool>>{{true, false, false, false, false},
                                                            {false, false, false, false, false}}));
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(&LevelManager::instance->gameObject(), GameplaySession::Levels(0)[0]);
  // The environment brings its own light and sky.
  EXPECT_EQ(dust->GetComponentsInChildren<Light>().size(), 1u);
  EXPECT_EQ(dust->GetComponentsInChildren<Environment>().size(), 1u);
}

TEST(GameplayScene, TheStoredModeAndLevelChooseTheEnvironmentAndTheOnlyActiveLevel) {
  // Both numbers count from zero, so this is the third level of the second mode, the true at
  // [1][2] below.
  GameplaySession session(1, 2);
  GameObject* frost = GameObject::Find("Frost");
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost->transform().position(), Vector3(-287.0f, 0.0f, 0.0f));
  EXPECT_EQ(GameObject::Find("Dust"), nullptr);
  EXPECT_EQ(ActiveLevels(), (std::vector<std::vector<bool>>{{false, false, false, false, false},
                                                            {false, false, true, false, false}}));
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(&LevelManager::instance->gameObject(), GameplaySession::Levels(1)[2]);
}

// Gives the first binding whose operation has this name, or null if there is none. Bindings
// without an operation are passed over before the name is read. The result points at an entry, not
// a copy, so it must not outlive the list.
const EventList::Binding* BindingOf(const EventList& list, const std::string& op) {
  for (const EventList::Binding& b : list.bindings()) {
    if (b.operation && b.operation->name == op) return &b;
  }
  return nullptr;
}

// What starts a level's fight: its GameState, or, when that plays a cutscene
// first, the end events of the cutscene that hands over to the level.
const EventList& FightStart(const LevelManager& manager) {
  if (!BindingOf(manager.GameState, "PlayFromTimelines")) return manager.GameState;
  GameObject* cutscenes = GameObject::Find("AllCutscenesAssets");
  if (!cutscenes) return manager.GameState;
  for (TimelineEvents* events : cutscenes->GetComponentsInChildren<TimelineEvents>(true)) {
    const EventList::Binding* start = BindingOf(events->OnTimelineEnd, "StartIngGame");
    // More than one timeline may end in StartIngGame, so the target is compared too: only the
    // cutscene that hands over to this manager counts.
    if (start && start->target.get() == &manager) return events->OnTimelineEnd;
  }
  // With no matching cutscene the level's own list is returned, and the caller's check for
  // StartIngGame then fails there if nothing starts the level.
  return manager.GameState;
}

TEST(GameplayScene, EveryLevelHasABriefingItsKillTotalAndStartsItself) {
  GameplaySession session(0, 0);
  for (int mode = 0; mode < world_testing::kModes; ++mode) {
    const std::vector<GameObject*> levels = GameplaySession::Levels(mode);
    // A fatal check, because the loop below indexes the levels up to kLevelsPerMode.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevelsPerMode));
    for (int i = 0; i < kLevelsPerMode; ++i) {
      SCOPED_TRACE(levels[i]->name());
      LevelManager* manager = levels[i]->GetComponent<LevelManager>();
      ASSERT_NE(manager, nullptr);
      // The expectation depends on the level index alone, since both modes share kLevels: index 3
      // must ask for 10 kills in either mode.
      EXPECT_EQ(manager->TotalKills, kLevels[i].soldiers);
      EXPECT_GE(manager->LevelDescription.size(), 150u);
      EXPECT_LE(manager->LevelDescription.size(), 350u);
      const EventList::Binding* start = BindingOf(FightStart(*manager), "StartIngGame");
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->target.get(), manager);
      const EventList::Binding* in_place = BindingOf(FightStart(*manager), "InPlace_UI");
      ASSERT_NE(in_place, nullptr);
      EXPECT_EQ(in_place->target.get(), manager);
      // The argument is held without its type, so the cast relies on InPlace_UI being bound with a
      // bool. Only index 1 expects true.
      EXPECT_EQ(*static_cast<const bool*>(in_place->argument.get()), kLevels[i].in_place);
    }
  }
}

TEST(GameplayScene, ThePoolHoldsItsStockOfEveryTag) {
  GameplaySession session(0, 0);
  ObjectPooling* pool = ObjectPooling::instance.get();
  ASSERT_NE(pool, nullptr);
  std::map<std::string, int> copies;
  for (const Handle<GameObject>& copy : pool->PoolToList) {
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeInHierarchy());
    ++copies[copy->tag()];
  }
  // Whole maps are compared, so a tag that is not listed fails as well as a wrong count.
  EXPECT_EQ(copies, (std::map<std::string, int>{{"Bullet", 60}, {"SmallCasing", 40}, {"BigCasing", 40},
                                                {"Blood", 20}, {"EnemyBullet", 60}, {"Skeleton", 16}}));
  std::map<std::string, bool> grows;
  for (const ObjectsToPool& record : pool->_ObjectsToPool) grows[record.PoolingObject->tag()] = record.ShouldExpand;
  EXPECT_EQ(grows, (std::map<std::string, bool>{{"Bullet", true}, {"SmallCasing", false}, {"BigCasing", false},
                                                {"Blood", false}, {"EnemyBullet", true}, {"Skeleton", false}}));
}

TEST(GameplayScene, TheLevelsStartPutsTheWiredPlayerOnItsPlayerStart) {
  GameplaySession session(1, 2);
  GameObject* player_object = GameObject::Find("Player");
  ASSERT_NE(player_object, nullptr);
  FpsControllerVarnok* player = player_object->GetComponent<FpsControllerVarnok>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(GameStatus::instance);
  EXPECT_EQ(GameStatus::instance->_FpsController.get(), player);
  GameController* buttons = FindActiveComponent<GameController>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->_FpsController.get(), player);

  session.game().RunFor(1.0);  // settles on the floor
  const Transform& start = *GameplaySession::Levels(1)[2]->transform().Find("PlayerStart");
  const Vector3 at = player->transform().position();
  EXPECT_NEAR(at.x, start.position().x, 0.05f);
  EXPECT_NEAR(at.z, start.position().z, 0.05f);
  // Height gets 0.2 where x and z get 0.05, because settling on the floor may move the player up
  // or down a little from the marker.
  EXPECT_NEAR(at.y, start.position().y, 0.2f);
  // The dot product of two unit vectors is 1 when they point the same way; 0.001 below that is a
  // turn of about 2.6 degrees.
  EXPECT_NEAR(Vector3::Dot(player->transform().forward(), start.forward()), 1.0f, 1e-3f);
}
}  // namespace
