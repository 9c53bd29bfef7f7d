// One shot: the bullet toward the screen centre, the casing, the vibration,
// the muzzle effects, and what is skipped when parts are missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/trace.h"
#include "gun_world.h"

namespace guntest {
namespace {

// Fires single shots and checks what they leave behind: bullets and casings taken from the pool,
// traced vibrations, particles, light, sound and animator state. Tests set the scene and call
// Gun(), then FireOnce(), which stops on the frame of the shot, so that the checks see bodies not
// yet moved and a flash not yet over. Vibrations arrive through the trace sink, which needs
// TraceVibrations() before the shot.
class Shot : public GunWorld {
 protected:
  // The sink captures this fixture, so tracing stops before its members are destroyed, even when
  // an assertion has ended the test early.
  ~Shot() override { engine::trace::Disable(); }
  // Fires one shot (F held for the frame in which the rate allows it).
  void FireOnce() {
    Hold(VirtualKey::F);
    const int before = gun().currentAmmo;
    for (int frame = 0; frame < 60 && gun().currentAmmo == before; ++frame) Frames(1);
    Let(VirtualKey::F);
    // Exactly one cartridge must be gone, which also catches a gun that did not fire within the 60
    // frames. A failure here ends only the helper, and the test goes on.
    ASSERT_EQ(gun().currentAmmo, before - 1);
  }
  void TraceVibrations() {
    engine::trace::Enable(
        [this](std::string_view line) {
          const auto event = nlohmann::json::parse(line);
          if (event["ev"] == "vibrate") vibrations.push_back(event["ms"]);
        },
        {});
  }
  int Flashes() { return gun().muzzleParticles->particleCount(); }
  int Sparks() { return gun().sparkParticles->particleCount(); }
  bool LightOn() { return gun().muzzleflashLight->enabled(); }

  std::vector<int> vibrations;
};

TEST_F(Shot, TheBulletLeavesTheMuzzleTowardThePointUnderTheScreenCentre) {
  // The box is 1 m deep and centred at 20.5, so its near face lies at z = 20, the point used
  // below.
  Box("Wall", "Untagged", {0.0f, 0.0f, 20.5f}, {10, 10, 1});
  Gun();
  FireOnce();
  const std::vector<GameObject*> bullets = InUse("Bullet");
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->transform().position(), kMuzzle);
  EXPECT_EQ(bullets[0]->transform().rotation(), gun().Spawnpoints.bulletSpawnPoint->rotation());
  // From the muzzle that is the direction (-0.2, 0.2, 19.5), scaled to a speed of 400. The
  // velocity does the aiming, while the rotation stays that of the spawn point.
  const Vector3 expected = (Vector3{0.0f, 0.0f, 20.0f} - kMuzzle).normalized() * 400.0f;
  EXPECT_EQ(bullets[0]->GetComponent<Rigidbody>()->velocity(), expected);
}

TEST_F(Shot, WithNothingUnderTheCentreTheBulletAimsAThousandMetresOut) {
  Gun([](AutomaticGunScriptVarnok& gun) { gun.bulletForce = 250.0f; });
  FireOnce();
  const Ray centre = gun().GunCameraZoom->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  const Vector3 expected = (centre.GetPoint(1000.0f) - kMuzzle).normalized() * 250.0f;
  ASSERT_EQ(InUse("Bullet").size(), 1u);
  EXPECT_EQ(InUse("Bullet")[0]->GetComponent<Rigidbody>()->velocity(), expected);
}

TEST_F(Shot, WithoutItsCameraTheWeaponAimsDownItsBarrel) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.GunCameraZoom = nullptr;
    // Turned away from +Z, so that a bullet simply sent along the world axis would fail.
    gun.Spawnpoints.bulletSpawnPoint->setRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
  });
  FireOnce();
  ASSERT_EQ(InUse("Bullet").size(), 1u);
  EXPECT_EQ(InUse("Bullet")[0]->GetComponent<Rigidbody>()->velocity(),
            gun().Spawnpoints.bulletSpawnPoint->forward() * 400.0f);
}

TEST_F(Shot, EachShotVibratesAndEjectsTheCasingOfItsSize) {
  TraceVibrations();
  Gun();
  FireOnce();
  FireOnce();
  EXPECT_EQ(vibrations, (std::vector<int>{30, 30}));
  ASSERT_EQ(InUse("SmallCasing").size(), 2u);
  EXPECT_TRUE(InUse("BigCasing").empty());
  const Transform& ejector = *gun().Spawnpoints.casingSpawnPoint;
  EXPECT_EQ(InUse("SmallCasing")[1]->transform().position(), ejector.position());
  gun().IsBigCasing = true;
  FireOnce();
  EXPECT_EQ(InUse("BigCasing").size(), 1u);
}

TEST_F(Shot, WhenThePoolRunsDryTheBulletIsSkippedAndTheRestOfTheShotHappens) {
  TraceVibrations();
  Gun();
  // All 40 copies are out, and the same count at the end shows that the pool did not grow for the
  // shot.
  DrainPool("Bullet");
  FireOnce();
  EXPECT_EQ(State(), "Fire");
  EXPECT_EQ(vibrations.size(), 1u);
  EXPECT_EQ(InUse("SmallCasing").size(), 1u);
  EXPECT_TRUE(gun().shootAudioSource->isPlaying());
  EXPECT_EQ(Flashes(), 1);
  EXPECT_EQ(InUse("Bullet").size(), static_cast<std::size_t>(kPooled)) << "no copy was moved";
}

TEST_F(Shot, ANormalShotFlashesTheMuzzleWithItsLightForOneFlash) {
  Gun();
  EXPECT_FALSE(LightOn()) << "switched off when created";
  FireOnce();
  EXPECT_EQ(State(), "Fire");
  EXPECT_EQ(gun().shootAudioSource->clip, &shot.clip);
  EXPECT_TRUE(gun().shootAudioSource->isPlaying());
  EXPECT_EQ(Flashes(), 1);
  EXPECT_EQ(Sparks(), 0) << "sparks only with the random flash";
  EXPECT_TRUE(LightOn());
  Frames(1);
  EXPECT_TRUE(LightOn()) << "one frame is 0.0167 s of the 0.02 s flash";
  Frames(1);
  EXPECT_FALSE(LightOn());
}

TEST_F(Shot, AnAimedShotFlashesWithoutTheLightAndPlaysTheAimedFire) {
  // With the ordinary flash off, the one particle has to come from the aimed shot.
  Gun([](AutomaticGunScriptVarnok& gun) { gun.enableMuzzleflash = false; });
  Frames(1);
  Tap(VirtualKey::A);
  FireOnce();
  EXPECT_EQ(State(), "Aim Fire");
  EXPECT_EQ(Flashes(), 1) << "even with the muzzle flash disabled";
  EXPECT_FALSE(LightOn());
}

TEST_F(Shot, WithTheMuzzleFlashDisabledANormalShotShowsNothing) {
  Gun([](AutomaticGunScriptVarnok& gun) { gun.enableMuzzleflash = false; });
  FireOnce();
  EXPECT_EQ(Flashes(), 0);
  EXPECT_FALSE(LightOn());
}

TEST_F(Shot, TheRandomFlashShowsOnlyOnARollOfOne) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.randomMuzzleflash = true;
    // Enough rounds to keep firing through the 900 frames without a reload in between.
    gun.ammo = 1000;
  });
  Hold(VirtualKey::F);
  int flashed = 0, dark = 0;
  for (int frame = 0; frame < 900; ++frame) {
    const int before = gun().currentAmmo;
    // Cleared before each frame, so the counts below belong to that frame's shot alone.
    gun().muzzleParticles->Clear();
    gun().sparkParticles->Clear();
    Frames(1);
    const int roll = gun().randomMuzzleflashValue;
    ASSERT_GE(roll, 1);
    ASSERT_LT(roll, 5);
    if (gun().currentAmmo == before) continue;
    if (roll == 1) {
      ++flashed;
      EXPECT_EQ(Flashes(), 1);
      EXPECT_GE(Sparks(), 1);
      EXPECT_LE(Sparks(), 6);
      EXPECT_TRUE(LightOn());
    } else {
      ++dark;
      EXPECT_EQ(Flashes() + Sparks(), 0) << "roll " << roll;
    }
  }
  EXPECT_GT(flashed, 10);
  // Rolls run from 1 to 4, so three dark shots to one flash are expected. Half that ratio is
  // enough to pass: 20 flashes need more than 30 dark shots.
  EXPECT_GT(dark, 3 * flashed / 2) << "about three dark shots to one flash";
}

TEST_F(Shot, AMissingShootSourceOrMagazineRoundIsSkipped) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.shootAudioSource = nullptr;
    gun.bulletInMagRenderer = nullptr;
    gun.ammo = 2;
    // 0.1 s is 6 frames, so the 10 frames below reach the automatic reload, which has to cope with
    // the missing round renderer.
    gun.autoReloadDelay = 0.1f;
  });
  FireOnce();
  FireOnce();
  Frames(10);
  EXPECT_EQ(State(), "Reload Out Of Ammo");
  EXPECT_EQ(gun().currentAmmo, 2);
  // This press falls into the running reload. The 2.5 s let that animation end, so that the next
  // press starts the reload with cartridges left, the other path to try without the round.
  Tap(VirtualKey::W);
  Seconds(2.5);
  Tap(VirtualKey::W);
  Frames(1);
  EXPECT_EQ(State(), "Reload Ammo Left");
  EXPECT_EQ(InUse("Bullet").size(), 2u);
}

}  // namespace
}  // namespace guntest
