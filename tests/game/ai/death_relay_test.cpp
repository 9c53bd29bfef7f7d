// The player's defeat in the game's own health reaches the soldiers' shared
// player health once per defeat, and again after a continue.
#include <gtest/gtest.h>

#include "enemies/ai/health/PlayerHealthManager.h"
#include "level/Variables.h"
#include "platform/game_object.h"
#include "player/PlayerDeathRelay.h"
#include "support/context_world.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace {

using Brindo::Zelmar::HealthAndDamage::PlayerHealthManager;

class DeathRelayTest : public testing_support::ContextWorld {
 protected:
  DeathRelayTest() {
    Variables::PlayerDamage = 1.0f;
    GameObject& player = GameObject::Create("Player");
    manager = &player.AddComponent<PlayerHealthManager>();
    player.AddComponent<PlayerDeathRelay>();
    Frames(2);
  }

  PlayerHealthManager* manager = nullptr;
};

TEST_F(DeathRelayTest, ADefeatIsRelayedOnceAndAContinueRearmsIt) {
  ASSERT_EQ(PlayerHealthManager::currentPlayerHealth, 100.0f) << "alive: nothing sent";
  Variables::PlayerDamage = 0.0f;
  Frames(1);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 0.0f) << "damaged by all it had";
  EXPECT_TRUE(manager->isDead);

  PlayerHealthManager::ResetHealth();  // what a soldier does after the player's death
  Frames(5);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 100.0f) << "one send per defeat";

  Variables::PlayerDamage = 100.0f;  // the continue
  Frames(1);
  Variables::PlayerDamage = -0.05f;
  Frames(1);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 0.0f) << "the next defeat is sent too";
}

TEST_F(DeathRelayTest, AHealthAlreadyGoneIsNotLoweredFurther) {
  manager->PlayerTakeDamage(130.0f);
  Variables::PlayerDamage = 0.0f;
  Frames(1);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 0.0f) << "it sends the current value";
}

// The player template carries both: the shared health is full from the load.
TEST(PlayerTemplateHealth, IsFullFromTheLoadAndFollowsTheDefeat) {
  testing_support::GameplayContent content{R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
    {"template": "player/Player", "position": [0, 0.9, 0]}
  ]})"};
  Variables::PlayerDamage = 1.0f;  // the scene has no counters to reset it
  testing_support::GameSession game{[&](engine::RunOptions& o) {
    o.content_dir = content.path();
    o.scene = "GamePlay";
  }};
  game.RunFrames(2);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 100.0f);
  Variables::PlayerDamage = 0.0f;
  game.RunFrames(1);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 0.0f);
}

}  // namespace
