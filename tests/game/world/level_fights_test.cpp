// The fight of every level as the content lays it out: who the level can
// bring in, how its groups hand over, what an in-place player can see, and a
// run in which every soldier dies as soon as it shows up and the level is won.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/EnemyScripts.h"
#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "gameplay_session.h"
#include "level/LevelManager.h"
#include "level/SpawnEnemy.h"
#include "level/SpawnEnemyOneByOne.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "player/FpsControllerVarnok.h"

namespace {
using ::testing::ElementsAre;
using world_testing::GameplaySession;

// One test case: a mode, a level counted from zero, and what that level should hold.
struct FightRow {
  int mode;
  int level;
  world_testing::LevelContents holds;
};

// The contents are looked up by level alone, so a level must hold the same numbers of soldiers,
// tanks and barrels in every mode.
std::vector<FightRow> AllFights() {
  std::vector<FightRow> rows;
  for (int mode = 0; mode < world_testing::kModes; ++mode) {
    for (int level = 0; level < world_testing::kLevelsPerMode; ++level)
      rows.push_back({mode, level, world_testing::kLevels[level]});
  }
  return rows;
}

// Test names count levels from one: mode 0 with level index 0 becomes "Mode0Level1".
std::string RowName(const ::testing::TestParamInfo<FightRow>& info) {
  return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level + 1);
}

// A binding without an operation gives "", so callers can compare names without checking for null
// first.
std::string OpName(const EventList::Binding& binding) {
  return binding.operation ? binding.operation->name : std::string();
}

// The argument is stored without its static type, and get_reference turns it back into an object.
// The result is null when there is no operation, no argument, an argument that is not a reference,
// or a reference to something other than a GameObject.
GameObject* ObjectArgument(const EventList::Binding& binding) {
  const engine::FieldType* type = binding.operation ? binding.operation->argument : nullptr;
  if (!type || !type->get_reference) return nullptr;
  return dynamic_cast<GameObject*>(type->get_reference(binding.argument.get()));
}

// Null means the binding points at nothing or at another type, and callers use that to pass over
// bindings they don't care about.
template <class T>
T* TargetOf(const EventList::Binding& binding) {
  return dynamic_cast<T*>(binding.target.get());
}

class LevelFight : public ::testing::TestWithParam<FightRow> {
 protected:
  LevelFight() : session_(GetParam().mode, GetParam().level) {}

  GameObject& level() { return *GameplaySession::Levels(GetParam().mode)[GetParam().level]; }
  // The true takes in inactive soldiers too, so those still waiting for their group are counted.
  std::vector<EnemyScripts*> Soldiers() { return level().GetComponentsInChildren<EnemyScripts>(true); }

  // The soldiers the level brings in by itself: those standing from the
  // start, the groups that start and those their clearing calls in, and the
  // one-by-one lists its start sets going.
  std::set<const GameObject*> SoldiersBroughtIn() {
    // A set, so a soldier reached in two ways, such as standing from the start and also listed in
    // a group, counts once.
    std::set<const GameObject*> in;
    for (EnemyScripts* soldier : Soldiers()) {
      if (soldier->gameObject().activeSelf()) in.insert(&soldier->gameObject());
    }
    // Work list of groups still to follow. It begins with the groups marked IsStart, and each
    // group taken off it may add the ones its OnNull event calls.
    std::vector<SpawnEnemy*> called;
    for (SpawnEnemy* group : level().GetComponentsInChildren<SpawnEnemy>(true)) {
      if (group->IsStart) called.push_back(group);
    }
    std::set<SpawnEnemy*> seen;
    while (!called.empty()) {
      SpawnEnemy* group = called.back();
      called.pop_back();
      // Two groups may call the same one, or groups may call each other in a ring. Skipping those
      // already seen keeps the loop finite.
      if (!seen.insert(group).second) continue;
      for (const Handle<GameObject>& enemy : group->Enemies) in.insert(enemy.get());
      for (const EventList::Binding& b : group->OnNull.bindings()) {
        // Only a binding that calls EnableEnemies on another group continues the chain; whatever
        // else OnNull triggers brings in nobody.
        if (SpawnEnemy* next = TargetOf<SpawnEnemy>(b); next && OpName(b) == "EnableEnemies")
          called.push_back(next);
      }
    }
    for (const EventList::Binding& b : level().GetComponent<LevelManager>()->GameState.bindings()) {
      SpawnEnemyOneByOne* spawner = TargetOf<SpawnEnemyOneByOne>(b);
      if (!spawner || OpName(b) != "EnemySpawn") continue;
      // A gap that isn't positive fails the test, but the search goes on and still returns the
      // full set.
      EXPECT_GT(spawner->GapTime, 0.0f);
      for (const Handle<GameObject>& enemy : spawner->Enemies) in.insert(enemy.get());
    }
    return in;
  }

  GameplaySession session_;
};

// The sets are compared by object and must match both ways. If a level places 12 soldiers but the
// link to a group of 4 is lost, only 8 are brought in and the test fails, as it does when a list
// names an object that isn't one of the level's soldiers.
TEST_P(LevelFight, BringsInExactlyItsKillTotalBesideItsTanksAndBarrels) {
  const FightRow& row = GetParam();
  const std::vector<EnemyScripts*> soldiers = Soldiers();
  ASSERT_EQ(soldiers.size(), static_cast<std::size_t>(row.holds.soldiers));
  EXPECT_EQ(level().GetComponent<LevelManager>()->TotalKills, row.holds.soldiers);
  std::set<const GameObject*> placed;
  for (EnemyScripts* soldier : soldiers) placed.insert(&soldier->gameObject());
  EXPECT_EQ(SoldiersBroughtIn(), placed);
  EXPECT_EQ(level().GetComponentsInChildren<tankscript>(true).size(), static_cast<std::size_t>(row.holds.tanks));
  EXPECT_EQ(level().GetComponentsInChildren<ExplosiveBarrelScript>(true).size(),
            static_cast<std::size_t>(row.holds.barrels));
}

// Finds the group that lists each soldier, then checks that the soldier's death event calls that
// same group with the soldier itself as argument.
TEST_P(LevelFight, EveryGroupedSoldierLeavesItsOwnGroupWhenItDies) {
  const std::vector<SpawnEnemy*> groups = level().GetComponentsInChildren<SpawnEnemy>(true);
  for (EnemyScripts* soldier : Soldiers()) {
    SCOPED_TRACE(soldier->gameObject().path());
    const GameObject* self = &soldier->gameObject();
    const auto holder = std::find_if(groups.begin(), groups.end(), [self](SpawnEnemy* g) {
      return std::any_of(g->Enemies.begin(), g->Enemies.end(),
                         [self](const Handle<GameObject>& e) { return e.get() == self; });
    });
    // A soldier in no group, for instance one from a one-by-one list, has nothing to leave, so its
    // death event must be empty.
    if (holder == groups.end()) {
      EXPECT_TRUE(soldier->OnDeath.empty());
      continue;
    }
    // Fatal, because front() on an empty list below would be undefined.
    ASSERT_EQ(soldier->OnDeath.size(), 1u);
    const EventList::Binding& removal = soldier->OnDeath.bindings().front();
    EXPECT_EQ(OpName(removal), "RemoveEnemiesFromList");
    EXPECT_EQ(TargetOf<SpawnEnemy>(removal), *holder);
    // An event copied from a neighbour would pass the two checks above and still name the wrong
    // soldier.
    EXPECT_EQ(ObjectArgument(removal), self);
  }
}

// A body's own colliders always lie within its own space, so the queries below must leave them out
// or everybody would stand in its own way.
bool Owns(const GameObject& self, const Collider& collider) {
  return &collider.gameObject() == &self || collider.transform().IsChildOf(self.transform());
}

// What stands within `radius` of `centre` besides `self` ("" for nothing).
std::string InTheWay(const GameObject& self, Vector3 centre, float radius) {
  // Returns the path of the first foreign collider instead of a bool, so a failed comparison with
  // "" prints what is in the way.
  for (Collider* found : Physics::OverlapSphere(centre, radius)) {
    if (!Owns(self, *found)) return found->gameObject().path();
  }
  return "";
}

// Something solid other than `self` right under `feet`.
bool OnTheFloor(const GameObject& self, Vector3 feet) {
  // The ray starts 0.3 m above the feet so that it doesn't begin inside the floor. A floor level
  // with the feet is then hit at 0.3: a hit at 0.28 passes, one at 0.40, a floor 10 cm too low,
  // does not.
  constexpr float kFrom = 0.3f;
  // All hits are needed, since the ray may meet the body's own colliders before the floor.
  // Triggers are ignored because nobody can stand on them.
  for (const RaycastHit& hit :
       Physics::RaycastAll(feet + Vector3::up() * kFrom, Vector3::down(), 1.0f, Physics::DefaultRaycastLayers,
                           QueryTriggerInteraction::Ignore)) {
    if (!Owns(self, *hit.collider()) && std::fabs(hit.distance() - kFrom) < 0.05f) return true;
  }
  return false;
}

TEST_P(LevelFight, EverySoldierAndBarrelStandsClearOnAFloor) {
  // Everybody is made active at once, so that soldiers of different groups placed on the same spot
  // are found as well.
  for (EnemyScripts* soldier : Soldiers()) soldier->gameObject().SetActive(true);
  session_.game().RunFrames(1);
  for (EnemyScripts* soldier : Soldiers()) {
    const GameObject& body = soldier->gameObject();
    SCOPED_TRACE(body.path());
    const Vector3 feet = body.transform().position();
    EXPECT_TRUE(OnTheFloor(body, feet));
    // Two balls of radius 0.4 cover 0.1 to 0.9 m and 0.9 to 1.7 m above the feet. The gap at the
    // bottom keeps the floor itself from counting as an obstacle.
    for (const float height : {0.5f, 1.3f})
      EXPECT_EQ(InTheWay(body, feet + Vector3::up() * height, 0.4f), "");
  }
  for (ExplosiveBarrelScript* barrel : level().GetComponentsInChildren<ExplosiveBarrelScript>()) {
    SCOPED_TRACE(barrel->gameObject().path());
    const Vector3 foot = barrel->transform().position();
    EXPECT_TRUE(OnTheFloor(barrel->gameObject(), foot));
    // This ball reaches from 0.21 to 1.11 m above the foot, so it too stays clear of the floor.
    EXPECT_EQ(InTheWay(barrel->gameObject(), foot + Vector3::up() * 0.66f, 0.45f), "");
  }
}

TEST_P(LevelFight, KillingEverySoldierAsItShowsUpWinsTheLevelAndPaysOnce) {
  testing_support::GameSession& game = session_.game();
  // Both rewards must have been written; stopping at the first could end the run before the
  // second.
  auto paid = [&game] {
    return !game.Events("store", "key", "Gold").empty() && !game.Events("store", "key", "Cash").empty();
  };
  const bool done = game.RunUntil(
      [&] {
        // Without the true argument only active soldiers are returned, and the list is fetched
        // anew at each check, so a soldier is hit only once it has shown up.
        for (EnemyScripts* soldier : level().GetComponentsInChildren<EnemyScripts>()) {
          // A dead soldier may still be in the scene and is not hit again.
          if (!soldier->isdead) soldier->EnemyBulletHit(100.0f);
        }
        return paid();
      },
      120.0);
  ASSERT_TRUE(done) << Variables::Kills << " kills";
  EXPECT_EQ(Variables::Kills, GetParam().holds.soldiers);
  ASSERT_TRUE(UiManager::instance && UiManager::instance->WonPanel);
  EXPECT_TRUE(UiManager::instance->WonPanel->isShown());
  // Collects every value written under the key, in order. A second payment would make the list two
  // long, even if the value were the same.
  auto values = [&game](const char* key) {
    std::vector<int> written;
    for (const auto& line : game.Events("store", "key", key)) written.push_back(line["value"].get<int>());
    return written;
  };
  game.RunFor(2.0);  // nothing is paid twice
  EXPECT_THAT(values("Gold"), ElementsAre(200));
  EXPECT_THAT(values("Cash"), ElementsAre(500));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelFight, ::testing::ValuesIn(AllFights()), RowName);

using InPlaceFight = LevelFight;

// What the eye meets first along `to`, the player's own body aside.
const Collider* FirstSeen(const Vector3& eye, const Vector3& to) {
  // The hits are not relied on to come in order of distance, so the nearest is picked by hand;
  // null means the ray met nothing.
  const Collider* first = nullptr;
  float nearest = Math::Infinity;
  // The ray goes 1 m past the target: for a head 20 m away it is 21 m long. Triggers don't block
  // the view.
  for (const RaycastHit& hit : Physics::RaycastAll(
           eye, to, to.magnitude() + 1.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
    if (hit.collider()->gameObject().GetComponentInParent<FpsControllerVarnok>() || hit.distance() >= nearest)
      continue;
    nearest = hit.distance();
    first = hit.collider();
  }
  return first;
}

TEST_P(InPlaceFight, ThePlayerSeesEverySoldierFromItsFixedSpotWithinReach) {
  session_.game().RunFor(1.0);  // settles on the floor
  // All soldiers stand at once, so one who hides another from the player fails the test too.
  for (EnemyScripts* soldier : Soldiers()) soldier->gameObject().SetActive(true);
  session_.game().RunFrames(1);
  ASSERT_NE(Camera::main(), nullptr);
  // Read only after the player has settled, since the height of the eye decides what it can see
  // over.
  const Vector3 eye = Camera::main()->transform().position();
  for (EnemyScripts* soldier : Soldiers()) {
    SCOPED_TRACE(soldier->gameObject().path());
    const Collider* head = nullptr;
    for (const Collider* c : soldier->gameObject().GetComponentsInChildren<Collider>()) {
      if (c->gameObject().CompareTag("Head")) head = c;
    }
    ASSERT_NE(head, nullptr);
    const Vector3 to = head->bounds().center - eye;
    EXPECT_GE(to.magnitude(), 10.0f);
    EXPECT_LE(to.magnitude(), 35.0f);
    // Triggers are ignored here, so the head has to be a solid collider to be seen at all.
    const Collider* seen = FirstSeen(eye, to);
    // Fatal, because the message below reads the path of what was seen.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen, head) << "the view is blocked by " << seen->gameObject().path();
  }
}

std::vector<FightRow> InPlaceRows() {
  std::vector<FightRow> rows = AllFights();
  std::erase_if(rows, [](const FightRow& row) { return !row.holds.in_place; });
  return rows;
}

// The alias gives these tests a suite name of their own, so they run only for the rows kept here,
// and the tests of LevelFight are not run a second time.
INSTANTIATE_TEST_SUITE_P(InPlaceLevels, InPlaceFight, ::testing::ValuesIn(InPlaceRows()), RowName);

}  // namespace
