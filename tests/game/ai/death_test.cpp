// The soldier's own death: the death animation, or the root removed and the
// death items spawned, each gone after the class-wide delay.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/ai/TimedDestroy.h"
#include "engine/animation/controller_library.h"
#include "engine/core/content/library.h"
#include "game/ai/brain_world.h"

namespace braintest {
namespace {

using Brindo::Zelmar::Enemy::TimedDestroy;

// Drives a soldier's health to zero, directly or through attack damage, and checks what the next
// frames do with its root. Without a usable death clip the root is destroyed and timed items
// appear where the model stood; with one the root remains and the Death state plays. Handles are
// kept across the death because they turn false once their object is destroyed, where a plain
// pointer would dangle.
class DeathTest : public BrainWorld {
 protected:
  DeathTest() { PlayerAt({0.0f, 0.0f, -30.0f}); }

  // Two items from the pool's own templates.
  static std::vector<const Template*> Items() {
    // The empty entry sits in the middle, so a second spawned item proves that the loop carries on
    // past it.
    return {engine::Content().FindTemplate("Skeleton"), nullptr, engine::Content().FindTemplate("Skeleton")};
  }
};

TEST_F(DeathTest, WithoutADeathAnimationTheRootGoesAndTheItemsStayForTheDelay) {
  AISoldier soldier = AI({2.0f, 0.0f, 3.0f}, {}, [](AIData& data) {
    data.enemyBehavior = AIData::EnemyType::Standing;
    data.deathSpawnItems = Items();
    data.hasDeathAnim = true;  // without clips it does not count
  });
  Handle<GameObject> root = soldier.root;
  Frames(1);
  // Skeletons may already stand in the world, so the test compares with this count instead of
  // expecting exactly two.
  const std::size_t before = Roots("Skeleton").size();
  const Vector3 fell = soldier.model->transform().position();
  soldier.ai->currentEnemyHealth = 0.0f;
  Frames(1);
  EXPECT_FALSE(root) << "the enemy root is destroyed";
  std::vector<GameObject*> items = Roots("Skeleton");
  ASSERT_EQ(items.size(), before + 2) << "the empty entry is skipped";
  std::vector<Handle<GameObject>> spawned;
  for (GameObject* item : items) {
    // Skeletons that were there before carry no TimedDestroy, which tells them from the spawned
    // ones.
    if (!item->GetComponent<TimedDestroy>()) continue;
    EXPECT_LT(Vector3::Distance(item->transform().position(), fell), 1e-4f);
    EXPECT_EQ(item->transform().rotation(), Quaternion::identity());
    EXPECT_FLOAT_EQ(item->GetComponent<TimedDestroy>()->_delay, 3.0f);
    spawned.emplace_back(item);
  }
  ASSERT_EQ(spawned.size(), 2u);
  // 2.9 s and then 0.2 s more bracket the 3 s delay: alive shortly before it, gone at 3.1 s.
  Seconds(2.9);
  for (const auto& item : spawned) EXPECT_TRUE(item);
  Seconds(0.2);
  for (const auto& item : spawned) EXPECT_FALSE(item) << "removed 3 s after it was made";
}

TEST_F(DeathTest, WithADeathAnimationTheSoldierFallsAndStays) {
  AISoldier soldier = AI({}, {{5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}}, [](AIData& data) {
    data.hasDeathAnim = true;
    data.deathAnimations = {engine::FindAnimationClip("soldier/Death")};
    data.deathSpawnItems = Items();
  });
  ASSERT_NE(soldier.data->deathAnimations[0], nullptr);
  Handle<GameObject> root = soldier.root;
  Frames(1);
  const std::size_t before = Roots("Skeleton").size();
  soldier.ai->currentEnemyHealth = 0.0f;
  Frames(2);
  EXPECT_TRUE(root);
  EXPECT_TRUE(soldier.ai->hasKilledEnemy);
  EXPECT_EQ(Roots("Skeleton").size(), before) << "nothing spawned";
  Seconds(1.5);
  EXPECT_TRUE(soldier.scripts->_anim->GetCurrentAnimatorStateInfo(0).IsName("Death"));
  Seconds(8.0);  // a pause under way at the death runs out
  // Read once the old pause has run out. The next 8 s outlast the longest patrol pause of 4 s, so
  // a soldier still patrolling would have started a pause or changed its destination.
  const Vector3 heading = soldier.agent->destination();
  Seconds(8.0);
  EXPECT_TRUE(root) << "removal is left to the soldier layer";
  EXPECT_FALSE(soldier.ai->isWaiting) << "a dead soldier starts no pause";
  EXPECT_EQ(soldier.agent->destination(), heading);
}

TEST_F(DeathTest, DamageFromTheAttackLowersTheSoldiersOwnHealth) {
  AISoldier soldier = AI({}, {}, [](AIData& data) { data.enemyTakeDamageValue = 40.0f; });
  Frames(1);
  soldier.ai->enemyTakeDamage();
  soldier.ai->enemyTakeDamage();
  // Two hits of 40 take the health from 100 to 20. The third takes it to -20, so death must also
  // follow from a value below zero.
  EXPECT_FLOAT_EQ(soldier.ai->currentEnemyHealth, 20.0f);
  Handle<GameObject> root = soldier.root;
  soldier.ai->enemyTakeDamage();
  Frames(1);
  EXPECT_FALSE(root);
}

}  // namespace
}  // namespace braintest
