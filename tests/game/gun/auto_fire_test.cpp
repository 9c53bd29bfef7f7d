// Auto-fire: the muzzle ray's first hit decides, and every entry of the
// enemy tags that does not match relaxes the aim.
#include <gtest/gtest.h>

#include "gun_world.h"
#include "level/Variables.h"

namespace guntest {
namespace {

// Shares the muzzle's x and y, so a box centred here lies across its forward ray.
constexpr Vector3 kAhead{kMuzzle.x, kMuzzle.y, 10.0f};

// Tests place boxes in the world and never press fire, so any shot comes from what the muzzle ray
// meets.
class AutoFire : public GunWorld {
 protected:
  // Runs after the GunWorld constructor, which switches auto-fire off. The next GunWorld does so
  // again, so the setting does not leak between these tests.
  AutoFire() { Variables::AutoFire = true; }
  GameObject& Soldier(const std::string& tag = "Enemy") { return Box("Soldier", tag, kAhead, {1, 2, 1}); }
};

TEST_F(AutoFire, FiresAtTheFireRateWhileTheMuzzlePointsAtAnEnemy) {
  Soldier();
  Gun();
  const std::vector<int> shots = ShotFrames(60);
  ASSERT_EQ(shots.size(), 8u);
  // Eight shots have seven gaps. At 10 per second the interval is exactly six frames and must be
  // exceeded, so each gap is seven frames: 49 in all.
  EXPECT_EQ(shots.back() - shots.front(), 7 * 7);
  EXPECT_EQ(InUse("Bullet").size(), 8u);
}

TEST_F(AutoFire, AHeadFiresToo) {
  Soldier("Head");
  Gun();
  EXPECT_FALSE(ShotFrames(30).empty());
}

TEST_F(AutoFire, DoesNotFireThroughAWall) {
  Soldier();
  // The wall stands between muzzle and soldier. A search for a tagged hit anywhere along the ray,
  // rather than its first hit, would fire here.
  Box("Wall", "Untagged", {kMuzzle.x, kMuzzle.y, 5.0f}, {2, 2, 0.3f});
  Gun();
  EXPECT_TRUE(ShotFrames(60).empty());
}

TEST_F(AutoFire, DoesNotFireWithTheSwitchOffBeyondReachOrBehind) {
  // Moved before the gun is built, so even the gun's first frame finds nobody within reach.
  Soldier().transform().setPosition({kMuzzle.x, kMuzzle.y, 1001.0f});
  Box("Behind", "Enemy", {kMuzzle.x, kMuzzle.y, -5.0f}, {1, 2, 1});
  Gun();
  EXPECT_TRUE(ShotFrames(30).empty()) << "beyond 1000 m and behind the muzzle";
  Variables::AutoFire = false;
  // Back in reach on purpose: now the switch alone can be holding fire.
  GameObject::Find("Soldier")->transform().setPosition(kAhead);
  EXPECT_TRUE(ShotFrames(30).empty()) << "switch off";
}

TEST_F(AutoFire, TheBombWeaponNeverAutoFires) {
  Soldier();
  Gun([](AutomaticGunScriptVarnok& gun) { gun.IsBomb = true; });
  EXPECT_TRUE(ShotFrames(60).empty());
}

TEST_F(AutoFire, NeitherDuringAReloadNorWhileRunning) {
  Soldier();
  Gun();
  Tap(VirtualKey::W);
  EXPECT_TRUE(ShotFrames(90).empty()) << "reloading";
  Frames(20);
  Stick(0.0f, 1.0f);
  Hold(VirtualKey::R);
  // Lets the run take effect before shots are counted.
  Frames(1);
  EXPECT_TRUE(ShotFrames(30).empty()) << "running";
}

struct RelaxCase {
  const char* name;
  std::vector<std::string> enemyTags;
  const char* hitTag;  // null: the ray hits nothing
  bool relaxed;
};
void PrintTo(const RelaxCase& c, std::ostream* os) { *os << c.name; }

// GunWorld is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AimRelax : public GunWorld, public ::testing::WithParamInterface<RelaxCase> {};

// Auto-fire stays off here, so the aim relaxes by the muzzle ray even without it. Tags are judged
// one by one: with Enemy and Head listed, a hit on Enemy still fails to match Head and relaxes the
// aim.
TEST_P(AimRelax, TheAimRelaxesOnEveryEnemyTagTheHitDoesNotCarry) {
  if (GetParam().hitTag) Box("Target", GetParam().hitTag, kAhead, {1, 2, 1});
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.EnemyTags = GetParam().enemyTags;
    // Starts away from 40, the value the view eases toward, so that a relaxing frame shows as a
    // change.
    gun.gunCamera->fieldOfView = 60.0f;
    gun.soundHasPlayed = true;
  });
  Frames(1);
  Tap(VirtualKey::A);
  Frames(1);
  // Holds for the relaxing cases too: the press stands on its own frame, and the relaxing shows on
  // the next.
  ASSERT_TRUE(gun().isAiming);
  // Set by hand so that the later reading of false must come from the relaxing frame.
  animator().SetBool("Aim", true);
  Frames(1);
  EXPECT_EQ(gun().isAiming, !GetParam().relaxed);
  EXPECT_EQ(gun().soundHasPlayed, !GetParam().relaxed);
  EXPECT_EQ(animator().GetBool("Aim"), !GetParam().relaxed);
  if (GetParam().relaxed) {
    // Eased by fovSpeed × frame time toward 40, once per relaxing frame.
    EXPECT_LT(gun().gunCamera->fieldOfView, 60.0f);
    EXPECT_GT(gun().gunCamera->fieldOfView, 40.0f);
  } else {
    EXPECT_EQ(gun().gunCamera->fieldOfView, 60.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, AimRelax,
    ::testing::Values(RelaxCase{"NothingHit", {"Enemy", "Head"}, nullptr, false},
                      RelaxCase{"TheOnlyTagHit", {"Enemy"}, "Enemy", false},
                      RelaxCase{"OneOfTwoTagsHit", {"Enemy", "Head"}, "Enemy", true},
                      RelaxCase{"AWallHit", {"Enemy"}, "Untagged", true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace guntest
