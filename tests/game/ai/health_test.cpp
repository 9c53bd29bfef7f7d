// The package's health managers: one health shared by every instance of a
// manager class, lowered by any of them, dying once per instance, and a
// damage flash that fades toward transparent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/ai/health/EnemyHealthManager.h"
#include "enemies/ai/health/PlayerHealthManager.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "support/context_world.h"

namespace {

using Brindo::Zelmar::HealthAndDamage::EnemyHealthManager;
using Brindo::Zelmar::HealthAndDamage::PlayerHealthManager;

// Wakes managers with a chosen starting health, applies damage and compares the class-wide health
// with each manager's own state. The health belongs to the class while isDead and the flash belong
// to the instance, so a hit on one manager lowers the value for all but can kill just the one hit.
// Since a wake-up overwrites the shared health, managers must be created before the damage a test
// wants to count. Sliders change at the hit, while the flash and the mirrored currentHealth wait
// for a frame.
class HealthTest : public testing_support::ContextWorld {
 protected:
  template <class M>
  M& Manager(const char* name, float startingHealth = 100.0f) {
    GameObject& object = GameObject::Create(name);
    // Inactive before the component is added, so that the wake-up comes after startingHealth is
    // set and copies the chosen value into the class-wide health.
    object.SetActive(false);
    M& manager = object.AddComponent<M>();
    manager.startingHealth = startingHealth;
    object.SetActive(true);  // wakes it with its own starting health
    return manager;
  }
};

TEST_F(HealthTest, FourHitsOverTwoEnemiesEmptyTheSharedHealthAndKillTheFourthsOnly) {
  EnemyHealthManager& first = Manager<EnemyHealthManager>("First");
  EnemyHealthManager& second = Manager<EnemyHealthManager>("Second");
  ASSERT_EQ(EnemyHealthManager::currentEnemyHealth, 100.0f);
  first.TakeDamage(25.0f);
  second.TakeDamage(25.0f);
  first.TakeDamage(25.0f);
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, 25.0f);
  EXPECT_FALSE(first.isDead);
  second.TakeDamage(25.0f);
  // Four hits of 25 use up the 100 exactly, wherever they land.
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, 0.0f);
  EXPECT_TRUE(second.isDead) << "at 0 exactly";
  EXPECT_FALSE(first.isDead) << "only the manager that took the emptying hit dies";
  Frames(1);
  EXPECT_EQ(first.currentHealth, 0.0f) << "each frame mirrors the shared value";
}

TEST_F(HealthTest, HitsAfterDeathKeepLoweringShowingAndFlashingButDoNotDieAgain) {
  EnemyHealthManager& enemy = Manager<EnemyHealthManager>("Enemy");
  GameObject& hud = GameObject::Create("Hud");
  Slider& slider = hud.AddComponent<Slider>();
  // The range reaches below zero, so the slider can show -30 instead of stopping at its minimum.
  slider.setMinValue(-100.0f);
  slider.setMaxValue(100.0f);
  Image& flash = GameObject::Create("Flash").AddComponent<Image>();
  enemy.healthSlider = &slider;
  enemy.damageImage = &flash;

  enemy.TakeDamage(100.0f);
  ASSERT_TRUE(enemy.isDead);
  // The first frame paints the full flash colour and the following two fade it.
  Frames(3);
  ASSERT_NE(flash.color, enemy.flashColour) << "faded since the killing hit";

  enemy.TakeDamage(30.0f);
  // 100 - 100 - 30 = -30: a dead manager goes on subtracting.
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, -30.0f) << "no lower clamp";
  EXPECT_EQ(slider.value(), -30.0f);
  EXPECT_TRUE(enemy.damaged);
  Frames(1);
  EXPECT_EQ(flash.color, enemy.flashColour);
  // The flag lasts until the next frame, which paints the colour and clears it.
  EXPECT_FALSE(enemy.damaged);
  EXPECT_TRUE(enemy.isDead);
}

TEST_F(HealthTest, EveryWakeUpSetsTheClassWideHealthAndTheValueResetRestores) {
  PlayerHealthManager& player = Manager<PlayerHealthManager>("Player");
  player.PlayerTakeDamage(40.0f);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 60.0f);
  // The returned manager is not needed; its wake-up alone replaces 60 with 70 and changes the
  // value that ResetHealth restores.
  Manager<PlayerHealthManager>("Another", 70.0f);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 70.0f) << "a wake-up resets it for all";
  EXPECT_EQ(PlayerHealthManager::startingH, 70.0f);
  // 70 - 80 = -10, so the manager woken with 100 dies by the shared value, not by its own starting
  // health.
  player.PlayerTakeDamage(80.0f);
  EXPECT_TRUE(player.isDead);
  PlayerHealthManager::ResetHealth();
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 70.0f);
  EXPECT_TRUE(player.isDead) << "a restored health does not bring a manager back";
  EXPECT_EQ(EnemyHealthManager::startingH, 100.0f) << "each class keeps its own values";
}

TEST_F(HealthTest, ThePlayerManagerTakesDamageAsANamedMessageAndShowsItsHealthAtWakeUp) {
  Slider& slider = GameObject::Create("Bar").AddComponent<Slider>();
  slider.setMaxValue(100.0f);
  GameObject& object = GameObject::Create("Player");
  object.SetActive(false);
  PlayerHealthManager& player = object.AddComponent<PlayerHealthManager>();
  // Read while the object is still inactive, so this 100 cannot come from the wake-up.
  EXPECT_EQ(player.currentHealth, 100.0f) << "set when constructed";
  player.healthSlider = &slider;
  object.SetActive(true);
  EXPECT_EQ(slider.value(), 100.0f);

  // Sent by name with the amount as argument, so a renamed or unregistered operation would leave
  // the health at 100 instead of 65.
  object.SendMessage("PlayerTakeDamage", 35.0f);
  EXPECT_EQ(PlayerHealthManager::currentPlayerHealth, 65.0f);
  EXPECT_EQ(slider.value(), 65.0f);
}

TEST_F(HealthTest, TheFlashFadesAFifthOfTheWayPerFrameOfFourHundredthsOfASecond) {
  EnemyHealthManager& enemy = Manager<EnemyHealthManager>("Enemy");
  Image& flash = GameObject::Create("Flash").AddComponent<Image>();
  enemy.damageImage = &flash;
  enemy.TakeDamage(1.0f);
  // This frame paints the flash colour unfaded; fading starts with the next one.
  Frames(1, 0.04);
  ASSERT_EQ(flash.color, (Color{1.0f, 0.0f, 0.0f, 0.1f}));
  Color expected = flash.color;
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1, 0.04);
    // A rate of 5 per second over 0.04 s gives the step 0.2, which leaves 0.8 of each channel.
    expected = Color::Lerp(expected, Color::clear(), 0.2f);
    EXPECT_EQ(flash.color, expected) << "frame " << frame;
  }
  // Three fades leave 0.8 * 0.8 * 0.8 = 0.512 of the red 1.0, and 0.0512 of the alpha 0.1.
  EXPECT_NEAR(flash.color.r, 0.512f, 1e-6f);
  EXPECT_NEAR(flash.color.a, 0.0512f, 1e-6f);
  // 5 * 1 s would be a step of 5; it must be held at 1, or the colour would overshoot past clear.
  Frames(1, 1.0);
  EXPECT_EQ(flash.color, Color::clear()) << "a long frame fades it all the way, no further";
}

// In a fresh process: the class-wide values before any manager woke.
TEST(HealthBeforeWakeUp, ThePlayersSharedHealthIsZeroAndItsRestoreValueAHundred) {
  // The threadsafe style runs the test binary anew for the child process, so its class-wide values
  // are untouched by managers that woke in earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 if the initial values held and ResetHealth raised
  // the health from 0 to 100, otherwise 1.
  EXPECT_EXIT(
      {
        const bool fresh = PlayerHealthManager::currentPlayerHealth == 0.0f &&
                           PlayerHealthManager::startingH == 100.0f &&
                           EnemyHealthManager::currentEnemyHealth == 0.0f;
        PlayerHealthManager::ResetHealth();
        std::exit(fresh && PlayerHealthManager::currentPlayerHealth == 100.0f ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
