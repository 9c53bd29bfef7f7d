// The player's death seen through the shared health: one soldier resets and
// goes blind for 10 seconds, and the health is restored.
#include <gtest/gtest.h>

#include "enemies/ai/health/PlayerHealthManager.h"
#include "game/ai/brain_world.h"

namespace braintest {
namespace {

using Brindo::Zelmar::HealthAndDamage::PlayerHealthManager;

// Sets the shared player health to zero, or moves the player, and watches how the soldiers' sight
// objects switch off and on. The death is consumed by the first soldier to update: it starts its
// spell and restores the health in the same frame, so the second finds it full. The distance rule
// drives the same sight object, and must not wake it while a spell runs.
class BlindSpellTest : public BrainWorld {};

TEST_F(BlindSpellTest, OneSoldierGoesBlindForTenSecondsAndTheHealthIsRestored) {
  PlayerAt({0.0f, 0.0f, 10.0f});
  AISoldier first = AI({-3.0f, 0.0f, 0.0f}, {}, [](AIData& d) { d.enemyBehavior = AIData::EnemyType::Standing; });
  AISoldier second = AI({3.0f, 0.0f, 0.0f}, {}, [](AIData& d) { d.enemyBehavior = AIData::EnemyType::Standing; });
  Frames(1);
  // Both soldiers start out fighting, so the later difference between them comes from the spell
  // alone.
  first.ai->playerDetected = true;
  second.ai->playerDetected = true;
  Frames(2);

  PlayerHealthManager::currentPlayerHealth = 0.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(PlayerHealthManager::currentPlayerHealth, PlayerHealthManager::startingH);
  EXPECT_TRUE(first.ai->enemyRetreating) << "the first to look sees the death";
  EXPECT_FALSE(second.ai->enemyRetreating);
  EXPECT_FALSE(first.ai->sightObject->activeSelf());
  EXPECT_TRUE(second.ai->sightObject->activeSelf());
  EXPECT_FALSE(first.ai->playerDetected);
  // The flag is already cleared within the frame that saw the death; enemyRetreating is what marks
  // the running spell.
  EXPECT_FALSE(first.ai->playerIsDead);
  EXPECT_TRUE(second.ai->playerDetected) << "the other fights on";

  Seconds(9.8);
  EXPECT_TRUE(first.ai->enemyRetreating);
  EXPECT_FALSE(first.ai->sightObject->activeSelf()) << "the distance rule leaves a blind soldier blind";
  // Together with the 9.8 s above this reaches 10.2 s, just past the end of the 10 s spell.
  Seconds(0.4);
  EXPECT_FALSE(first.ai->enemyRetreating);
  EXPECT_TRUE(first.ai->sightObject->activeSelf());

  Seconds(12.0);
  EXPECT_FALSE(first.ai->enemyRetreating) << "one spell per death";
  EXPECT_FALSE(second.ai->enemyRetreating);
}

TEST_F(BlindSpellTest, FarFromThePlayerThePerceptionSleeps) {
  GameObject& player = PlayerAt({0.0f, 0.0f, 10.0f});
  AISoldier guard = AI({}, {}, [](AIData& d) {
    d.enemyBehavior = AIData::EnemyType::Standing;
    d.switchOffRadarDistance = 5.0f;  // below both sight (12) and hearing (15): hearing's 15 holds
  });
  Frames(2);
  // The largest of the three distances wins: max(5, 12, 15) = 15. That is why the sight object is
  // still on with the player 10 away.
  EXPECT_FLOAT_EQ(guard.ai->switchOffRadarDistance, 15.0f);
  EXPECT_TRUE(guard.ai->sightObject->activeSelf());
  player.transform().setPosition({0.0f, 0.0f, 15.5f});
  Frames(1);
  EXPECT_FALSE(guard.ai->sightObject->activeSelf());
  player.transform().setPosition({0.0f, 0.0f, 14.0f});
  Frames(1);
  EXPECT_TRUE(guard.ai->sightObject->activeSelf());
}

}  // namespace
}  // namespace braintest
