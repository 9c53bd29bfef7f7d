// The other keys: holster, grenade, knife, inspect, walk and run, and the
// sway with the look input.
#include <gtest/gtest.h>

#include "gun_world.h"

namespace guntest {
namespace {

// Drives a stock gun from GunWorld through key presses and reads the result from its fields,
// animator state, audio clips and spawned grenades. Input set between frames is acted on in the
// next one, so each press is followed by at least one frame.
class Actions : public GunWorld {
 protected:
  Actions() {
    Gun();
  }
};

TEST_F(Actions, HolsteringTogglesWithItsSoundsAndTheWeaponStillFires) {
  Tap(VirtualKey::E);
  Frames(1);
  EXPECT_TRUE(gun().holstered);
  EXPECT_TRUE(gun().hasBeenHolstered);
  EXPECT_EQ(gun().mainAudioSource->clip, &holster.clip);
  Frames(60);
  EXPECT_EQ(State(), "Holster Idle");
  Hold(VirtualKey::F);
  // Twenty frames leave room for more than one shot at the stock rate of one per seven frames.
  EXPECT_FALSE(ShotFrames(20).empty()) << "holstering is only an animation";
  Let(VirtualKey::F);
  Tap(VirtualKey::E);
  Frames(1);
  EXPECT_FALSE(gun().holstered);
  EXPECT_FALSE(gun().hasBeenHolstered);
  EXPECT_EQ(gun().mainAudioSource->clip, &takeOut.clip);
  EXPECT_FALSE(animator().GetBool("Holster"));
}

TEST_F(Actions, AGrenadeComesAfterItsDelayAtItsPointEvenDuringAReload) {
  Transform& point = *gun().Spawnpoints.grenadeSpawnPoint;
  // Turned away from identity, so a grenade spawned without the point's rotation would fail the
  // comparison below.
  point.setRotation(Quaternion::Euler(-20.0f, 10.0f, 0.0f));
  Tap(VirtualKey::W);
  Frames(1);
  ASSERT_EQ(State(), "Reload Ammo Left");
  Tap(VirtualKey::G);
  Frames(1);
  EXPECT_EQ(State(), "GrenadeThrow");
  // The second press falls inside the first one's 0.4 s delay. Both must be kept: a single pending
  // timer would lose one of them.
  Tap(VirtualKey::G);
  Frames(1);
  EXPECT_TRUE(Grenades().empty());
  // Just past the delay for both presses. The second grenade is then about a frame old, so its
  // position still tells where it spawned.
  Seconds(0.4);
  const std::vector<GameObject*> grenades = Grenades();
  ASSERT_EQ(grenades.size(), 2u) << "every press throws one";
  EXPECT_TRUE(grenades[0]->activeSelf());
  EXPECT_EQ(grenades[0]->transform().rotation(), point.rotation());
  EXPECT_LT(Vector3::Distance(grenades[1]->transform().position(), point.position()), 0.05f)
      << "just created, before it has fallen far";
}

TEST_F(Actions, AGrenadeIsDroppedWithTheWeapon) {
  Tap(VirtualKey::G);
  Frames(1);
  // Deactivated one frame into the 0.4 s delay. The wait of 1 s outlasts the delay, and the second
  // wait after reactivation shows that the throw is not merely postponed.
  gun().gameObject().SetActive(false);
  Seconds(1.0);
  gun().gameObject().SetActive(true);
  Seconds(1.0);
  EXPECT_TRUE(Grenades().empty());
}

TEST_F(Actions, TheKnifePairsEachAttackWithTheOtherClip) {
  int first = 0, second = 0;
  // Which attack plays varies, so the loop checks the pairing on each try and needs both to turn
  // up within twenty.
  for (int attack = 0; attack < 20; ++attack) {
    Tap(VirtualKey::K);
    Frames(1);
    if (State() == "Knife Attack 1") {
      ++first;
      EXPECT_EQ(gun().KnifeAudioSound->clip, &knife2.clip);
    } else {
      ++second;
      EXPECT_EQ(State(), "Knife Attack 2");
      EXPECT_EQ(gun().KnifeAudioSound->clip, &knife1.clip);
    }
  }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
}

TEST_F(Actions, InspectingBlocksFireReloadKnifeAndGrenade) {
  Tap(VirtualKey::T);
  Frames(2);
  ASSERT_EQ(State(), "Inspect");
  Hold(VirtualKey::F);
  Tap(VirtualKey::W);
  Tap(VirtualKey::K);
  Tap(VirtualKey::G);
  // Half a second with fire held would give several shots if inspecting did not block them.
  EXPECT_TRUE(ShotFrames(30).empty());
  EXPECT_EQ(State(), "Inspect");
  // A grenade appears 0.4 s after its press, so checking at once would pass even if the throw had
  // been accepted.
  Seconds(1.0);
  EXPECT_TRUE(Grenades().empty());
}

TEST_F(Actions, TheStickWalksAndTheRunKeyRunsWithoutFiring) {
  Stick(0.0f, 0.5f);
  Frames(1);
  EXPECT_TRUE(animator().GetBool("Walk"));
  EXPECT_FALSE(animator().GetBool("Run"));
  Hold(VirtualKey::R);
  Frames(1);
  EXPECT_TRUE(gun().isRunning);
  EXPECT_TRUE(animator().GetBool("Run"));
  EXPECT_TRUE(animator().GetBool("Walk")) << "walk still reads the previous frame's run";
  Frames(1);
  EXPECT_FALSE(animator().GetBool("Walk"));
  Hold(VirtualKey::F);
  EXPECT_TRUE(ShotFrames(30).empty());
  Stick(0.0f, 0.0f);
  Frames(1);
  EXPECT_FALSE(gun().isRunning) << "the run key alone does not run";
}

TEST_F(Actions, TheWeaponSwaysAgainstTheLookWithinItsLimit) {
  gun().weaponSway = true;
  const Vector3 rest = gun().initialSwayPosition;
  // Each frame closes 1/15 of the remaining gap. After 120 frames about 0.00025 of it is left,
  // well inside the 1e-3 tolerance.
  for (int frame = 0; frame < 120; ++frame) {
    engine::Controls().AddAxisDelta("Mouse X", 10.0f);
    Frames(1);
  }
  const Vector3 swayed = gun().transform().localPosition();
  // An input of 10 would ask for 0.2 at 0.02 per unit, so the limit of 0.06 decides.
  EXPECT_NEAR(swayed.x, rest.x - 0.06f, 1e-3f) << "clamped to the largest sway";
  EXPECT_NEAR(swayed.y, rest.y, 1e-6f);
  engine::Controls().AddAxisDelta("Mouse X", 1.0f);
  Frames(1);
  // At 60 frames per second this is 4/60, about 0.067. The target for an input of 1 is 0.02 from
  // rest, so the weapon moves back by 0.04 × 0.067, about 0.0027.
  const float fraction = static_cast<float>(kFrame) * 4.0f;
  EXPECT_NEAR(gun().transform().localPosition().x, swayed.x + (rest.x - 0.02f - swayed.x) * fraction, 1e-5f);
}

}  // namespace
}  // namespace guntest
