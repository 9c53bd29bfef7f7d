// The rate test on game time at 60 frames per second, with fire held, with
// auto-fire, and both at once.
#include <gtest/gtest.h>

#include "gun_world.h"
#include "level/Variables.h"

namespace guntest {
namespace {

struct RateCase {
  const char* name;
  float fireRate;
  int framesApart;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class FireRate : public GunWorld, public ::testing::WithParamInterface<RateCase> {};

// Shots must be more than 1/fireRate apart: an interval of a whole number of
// frames waits one frame more.
TEST_P(FireRate, HeldFireShootsAFixedNumberOfFramesApart) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.fireRate = GetParam().fireRate;
    gun.ammo = 1000;
  });
  Hold(VirtualKey::F);
  const std::vector<int> shots = ShotFrames(600);
  ASSERT_GE(shots.size(), 10u);
  for (std::size_t i = 1; i < shots.size(); ++i)
    ASSERT_EQ(shots[i] - shots[i - 1], GetParam().framesApart) << "between shots " << i - 1 << " and " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Guns, FireRate,
    ::testing::Values(RateCase{"Ten", 10.0f, 7}, RateCase{"Sixteen", 16.0f, 4}, RateCase{"Nine", 9.0f, 7},
                      RateCase{"Four", 4.0f, 16}, RateCase{"Twelve", 12.0f, 6},
                      RateCase{"OneAndAHalf", 1.5f, 41}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GunWorld, FireHeldWithAutoFireOnAnEnemyShootsOncePerAllowedFrame) {
  Box("Soldier", "Enemy", {kMuzzle.x, kMuzzle.y, 10.0f}, {1.0f, 2.0f, 1.0f});
  Variables::AutoFire = true;
  Gun([](AutomaticGunScriptVarnok& gun) { gun.ammo = 1000; });
  Hold(VirtualKey::F);
  const std::vector<int> shots = ShotFrames(120);
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(gun().ammo - gun().currentAmmo, static_cast<int>(shots.size()))
      << "one cartridge a frame at most";
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 7);
}

TEST_F(GunWorld, AFireRateOfZeroNeverFires) {
  Box("Soldier", "Enemy", {kMuzzle.x, kMuzzle.y, 10.0f}, {1.0f, 2.0f, 1.0f});
  Variables::AutoFire = true;
  Gun([](AutomaticGunScriptVarnok& gun) { gun.fireRate = 0.0f; });
  Hold(VirtualKey::F);
  EXPECT_TRUE(ShotFrames(300).empty());
  EXPECT_EQ(gun().currentAmmo, 30);
  EXPECT_TRUE(InUse("Bullet").empty());
}

}  // namespace
}  // namespace guntest
