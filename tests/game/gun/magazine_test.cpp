// The magazine: emptying, the automatic reload and its delay, manual reloads,
// refills on every re-activation, and the cartridge shown in the magazine.
#include <gtest/gtest.h>

#include "gun_world.h"

namespace guntest {
namespace {

// Drains a rigged gun with the fire key held, then follows the refill through the cartridge count,
// the animator state, the HUD text and the renderer of the round in the magazine. Tests call Gun()
// first, since the helpers read the gun it creates, and most shorten the magazine and set the
// delays in its callback, so that the timing is known.
class Magazine : public GunWorld {
 protected:
  // Fires with F held until the magazine is empty; returns that frame's time.
  double EmptyTheMagazine() {
    Hold(VirtualKey::F);
    int frame = 0;
    // Runs at least one frame and at most 600, ten seconds at 60 frames per second, so a gun that
    // never empties ends the loop instead of hanging the test.
    do Frames(1);
    while (gun().currentAmmo > 0 && ++frame < 600);
    // Released here, or the gun would go on firing from the refilled magazine and spoil the counts
    // that follow.
    Let(VirtualKey::F);
    return world.clock().frameTime();
  }
  bool RoundShown() { return gun().bulletInMagRenderer->enabled(); }
};

TEST_F(Magazine, TheFrameOfTheLastCartridgeMarksTheMagazineEmpty) {
  Gun([](AutomaticGunScriptVarnok& gun) { gun.ammo = 3; });
  EmptyTheMagazine();
  EXPECT_EQ(gun().currentAmmo, 0);
  EXPECT_TRUE(gun().outOfAmmo);
  EXPECT_TRUE(gun().autoReload);
  Hold(VirtualKey::F);
  EXPECT_TRUE(ShotFrames(25).empty()) << "nothing fires before the automatic reload";
  EXPECT_EQ(gun().currentAmmo, 0);
}

TEST_F(Magazine, TheAutomaticReloadStartsItsDelayLaterAndRefillsAtOnce) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.ammo = 3;
    gun.autoReloadDelay = 0.5f;
  });
  const double emptied = EmptyTheMagazine();
  while (gun().currentAmmo == 0 && world.clock().frameTime() < emptied + 2.0) {
    EXPECT_NE(State(), "Reload Out Of Ammo") << "no reload before the delay";
    Frames(1);
  }
  // 0.5 s is 30 frames; the tolerance is one frame, since the delay can only end on a frame, plus
  // a hundredth for rounding.
  EXPECT_NEAR(world.clock().frameTime() - emptied, 0.5, 1.01 / 60);
  EXPECT_EQ(gun().currentAmmo, 3);
  EXPECT_FALSE(gun().outOfAmmo);
  EXPECT_FALSE(gun().autoReload);
  EXPECT_EQ(State(), "Reload Out Of Ammo");
  EXPECT_EQ(gun().mainAudioSource->clip, &reloadEmpty.clip);
  EXPECT_EQ(hudAmmo(), "0") << "the HUD was written before the refill";
  Frames(1);
  EXPECT_EQ(hudAmmo(), "3");
  EXPECT_TRUE(gun().isReloading);
  Hold(VirtualKey::F);
  EXPECT_TRUE(ShotFrames(100).empty()) << "firing waits for the reload animation";
  const std::vector<int> after = ShotFrames(40);
  ASSERT_FALSE(after.empty());
}

TEST_F(Magazine, TheRoundInTheMagazineHidesForItsDelayOnAReloadOfAnEmptyMagazine) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.ammo = 2;
    gun.autoReloadDelay = 0.2f;
    gun.showBulletInMagDelay = 0.6f;
  });
  EmptyTheMagazine();
  while (gun().currentAmmo == 0) Frames(1);
  EXPECT_FALSE(RoundShown());
  // 0.55 s falls inside the 0.6 s delay and the further 0.1 s passes it, with about three frames
  // to spare on either side.
  Seconds(0.55);
  EXPECT_FALSE(RoundShown());
  Seconds(0.1);
  EXPECT_TRUE(RoundShown());
}

TEST_F(Magazine, AManualReloadRefillsAtOnceAndBlocksFiringWhileItPlays) {
  Gun();
  Hold(VirtualKey::F);
  while (gun().currentAmmo > 25) Frames(1);
  Let(VirtualKey::F);
  Frames(1);
  Tap(VirtualKey::W);
  Frames(1);
  EXPECT_EQ(gun().currentAmmo, 30);
  EXPECT_EQ(State(), "Reload Ammo Left");
  EXPECT_EQ(gun().mainAudioSource->clip, &reloadLeft.clip);
  Hold(VirtualKey::F);
  // With the frame of the press, 91 frames are 1.52 s; the next 20 run to 1.85 s, past the end of
  // the animation.
  EXPECT_TRUE(ShotFrames(90).empty()) << "the 1.6 s animation blocks firing";
  EXPECT_FALSE(ShotFrames(20).empty());
}

TEST_F(Magazine, AReloadWithAFullMagazinePlaysAnywayAndAPressDuringItIsIgnored) {
  Gun();
  Tap(VirtualKey::W);
  Frames(1);
  EXPECT_EQ(State(), "Reload Ammo Left");
  EXPECT_EQ(gun().currentAmmo, 30);
  Frames(40);
  Tap(VirtualKey::W);
  Frames(1);
  EXPECT_EQ(State(), "Reload Ammo Left");
  // 41 frames are about 0.43 of the 1.6 s animation, while a restart by the second press would
  // read close to zero.
  EXPECT_GT(animator().GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.3f) << "not restarted";
}

TEST_F(Magazine, AManualReloadOfAnEmptyMagazineForestallsTheAutomaticOne) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.ammo = 2;
    gun.autoReloadDelay = 1.0f;
  });
  EmptyTheMagazine();
  Tap(VirtualKey::W);
  Frames(1);
  EXPECT_EQ(State(), "Reload Out Of Ammo");
  EXPECT_FALSE(RoundShown());
  EXPECT_EQ(gun().currentAmmo, 2);
  // Runs past the 1.0 s delay. A replay started by it would be only about 0.1 s old and fail the
  // progress check below.
  Seconds(1.1);
  EXPECT_EQ(State(), "Reload Out Of Ammo");
  EXPECT_GT(animator().GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.4f)
      << "the pending automatic reload found the magazine loaded and played nothing";
  EXPECT_FALSE(gun().autoReload);
}

TEST_F(Magazine, SwitchingAwayAndBackRefillsAndDropsAPendingReload) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.ammo = 4;
    gun.autoReloadDelay = 0.5f;
  });
  EmptyTheMagazine();
  gun().gameObject().SetActive(false);
  Frames(1);
  gun().gameObject().SetActive(true);
  // No frame has run since SetActive(true), so the refill and the HUD text belong to the
  // activation itself.
  EXPECT_EQ(gun().currentAmmo, 4) << "the setup on re-activation refills";
  EXPECT_EQ(hudAmmo(), "4");
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_NE(State(), "Reload Out Of Ammo") << "the automatic reload went with the deactivation";
  }
  Hold(VirtualKey::F);
  EXPECT_FALSE(ShotFrames(10).empty());
}

}  // namespace
}  // namespace guntest
