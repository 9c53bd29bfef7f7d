// The end of a level: only the kill that brings the counter to the level's
// total slows time to a tenth and ramps it back to normal over 3 s of game
// time; 1.5 s after a death the soldier compares the counter with the total,
// and the first to find them equal starts the won path, once.
#include <vector>

#include "game/soldier/soldier_world.h"
#include "level/Variables.h"
#include "platform/time.h"

namespace soldiertest {
namespace {

// "False" is what the won path writes when it hides the HUD, once per run of it.
constexpr const char* kWonPathHidesHud = "False";

class WinCheck : public SoldierWorld {
 protected:
  // Runs frames until `enemy` is gone (or the limit), noting the time scale of each.
  void RunUntilGone(const Handle<GameObject>& enemy, double limit_seconds = 20.0) {
    for (int frame = 0; enemy && frame < limit_seconds * 60; ++frame) {
      Frames(1);
      scales.push_back(Time::timeScale());
    }
  }
  float LowestScale() const {
    float lowest = 1.0f;
    for (float s : scales) lowest = std::min(lowest, s);
    return lowest;
  }

  std::vector<float> scales;
};

TEST_F(WinCheck, TheLastKillRampsTimeFromATenthBackToOneOverThreeGameSeconds) {
  level().TotalKills = 1;
  EnemyScripts& soldier = Soldier();
  Handle<GameObject> enemy = &soldier.gameObject();
  Kill(soldier);
  EXPECT_EQ(Time::timeScale(), 0.1f) << "set at once, in force from the next frame";

  // Each frame's scale follows the game time the ramp has seen so far.
  float elapsed = 0.0f;
  int frames = 0;
  while (Time::timeScale() < 1.0f && frames < 1000) {
    const float expected = 0.1f + 0.9f * std::min(elapsed / 3.0f, 1.0f);
    ASSERT_NEAR(Time::timeScale(), expected, 1e-4f) << "frame " << frames;
    Frames(1);
    elapsed += Time::deltaTime();
    ++frames;
  }
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_NEAR(elapsed, 3.0f, 0.02f);
  // At a tenth rising to one the 3 s of game time take 3.33 ln 10 = 7.7 s.
  EXPECT_NEAR(frames / 60.0, 7.68, 0.1);
  EXPECT_EQ(Variables::LevelComplete, 0) << "the check waits 1.5 s after the ramp";

  RunUntilGone(enemy);
  EXPECT_EQ(Variables::LevelComplete, 1);
  EXPECT_FALSE(Variables::GameStart) << "the won path stopped the fight";
  EXPECT_EQ(LogCount(kWonPathHidesHud), 0) << "the won path hides the HUD after 2 s";
  Seconds(2.5);
  EXPECT_EQ(LogCount(kWonPathHidesHud), 1);
}

TEST_F(WinCheck, AKillThatIsNotTheLastLeavesTimeAloneAndWinsNothing) {
  level().TotalKills = 2;
  EnemyScripts& soldier = Soldier();
  Handle<GameObject> enemy = &soldier.gameObject();
  Kill(soldier);
  RunUntilGone(enemy);
  EXPECT_EQ(LowestScale(), 1.0f);
  EXPECT_NEAR(scales.size() / 60.0, 1.5, 0.05);
  EXPECT_EQ(Roots("Coins").size(), 1u);
  EXPECT_EQ(Roots("Smoke").size(), 1u);
  EXPECT_EQ(Variables::LevelComplete, 0);
  Seconds(3.0);
  EXPECT_EQ(LogCount(kWonPathHidesHud), 0);
}

TEST_F(WinCheck, ALevelWithoutAKillTotalIsNeverWon) {
  level().TotalKills = 0;
  EnemyScripts& soldier = Soldier();
  Handle<GameObject> enemy = &soldier.gameObject();
  Kill(soldier);
  RunUntilGone(enemy);
  EXPECT_EQ(LowestScale(), 1.0f);
  EXPECT_EQ(Variables::LevelComplete, 0);
}

TEST_F(WinCheck, TwoLastKillsCloseTogetherBothCountAndWinOnceWithOneRamp) {
  level().TotalKills = 2;
  EnemyScripts& first = Soldier("First", {-1.0f, 0.0f, 0.0f});
  EnemyScripts& last = Soldier("Last", {1.0f, 0.0f, 0.0f});
  Handle<GameObject> first_enemy = &first.gameObject();
  Handle<GameObject> last_enemy = &last.gameObject();

  Kill(first);
  Seconds(0.5);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the first kill is not the last";
  Kill(last);
  EXPECT_EQ(Variables::Kills, 2);

  // The first soldier's check comes while the ramp still runs, and wins.
  RunUntilGone(first_enemy);
  EXPECT_EQ(Variables::LevelComplete, 1);
  EXPECT_LT(Time::timeScale(), 1.0f);
  EXPECT_TRUE(last_enemy);

  RunUntilGone(last_enemy);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the ramp still ends at normal time";
  EXPECT_NEAR(LowestScale(), 0.1f, 0.01f);
  Seconds(10.0);
  EXPECT_EQ(LogCount(kWonPathHidesHud), 1) << "the won path ran once";
  EXPECT_EQ(Variables::Kills, 2);
}

TEST_F(WinCheck, RemovingASoldierMidRampRestoresNormalTime) {
  level().TotalKills = 1;
  EnemyScripts& soldier = Soldier();
  Kill(soldier);
  Seconds(1.0);
  ASSERT_LT(Time::timeScale(), 1.0f);
  Object::Destroy(soldier.gameObject());
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace soldiertest
