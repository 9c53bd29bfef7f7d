// The scope toggle and the aim sound.
#include <gtest/gtest.h>

#include "gun_world.h"

namespace guntest {
namespace {

// Toggles the scope with its key and reads the result from three objects that must switch
// together: the zoom camera, the gun camera and the overlay. A half-switched scope counts as
// neither shown nor hidden. The overlay is handed over before Gun(), whose setup already hides it.
class Scope : public GunWorld {
 protected:
  Scope() {
    UiManager::instance->ForZoomImg = &overlay;
    Gun();
  }
  bool ScopeShown() {
    return gun().ZoomCamera->gameObject().activeSelf() && !gun().GunCameraZoom->gameObject().activeSelf() &&
           overlay.activeSelf();
  }
  bool ScopeHidden() {
    return !gun().ZoomCamera->gameObject().activeSelf() && gun().GunCameraZoom->gameObject().activeSelf() &&
           !overlay.activeSelf();
  }
  // Presses the scope key; whether the aim sound played.
  bool PressScope() {
    // Silences earlier sounds, so that an aim clip found playing was started by this press.
    gun().mainAudioSource->Stop();
    Tap(VirtualKey::A);
    Frames(1);
    return gun().mainAudioSource->isPlaying() && gun().mainAudioSource->clip == &aim.clip;
  }

  GameObject& overlay = GameObject::Create("ScopeOverlay");
};

TEST_F(Scope, EachPressTogglesTheCamerasAndTheOverlay) {
  EXPECT_TRUE(ScopeHidden()) << "the setup hides the scope";
  PressScope();
  EXPECT_TRUE(ScopeShown());
  EXPECT_EQ(gun().zoomCount, 1);
  PressScope();
  EXPECT_TRUE(ScopeHidden());
  EXPECT_EQ(gun().zoomCount, 0);
  EXPECT_TRUE(gun().isAiming) << "both presses set the aim";
}

TEST_F(Scope, TheAimSoundPlaysOncePerRelaxedAim) {
  // Nothing in front: the aim never relaxes.
  EXPECT_TRUE(PressScope());
  EXPECT_FALSE(PressScope());
  EXPECT_FALSE(PressScope());
  GameObject& wall = Box("Wall", "Untagged", {0.0f, 0.0f, 5.0f}, {4, 4, 0.3f});
  Frames(1);
  EXPECT_TRUE(PressScope()) << "the wall in front relaxed the aim";
  EXPECT_TRUE(PressScope()) << "and keeps relaxing it every frame";
  // Silence on the next press also fixes the order within a frame: were the aim relaxed after the
  // key is read, the last press before the wall went would have left it relaxed.
  Object::DestroyNow(wall);
  Frames(1);
  EXPECT_FALSE(PressScope()) << "nothing relaxed the aim since the last sound";
}

TEST_F(Scope, ASwitchBackHidesTheScopeButKeepsTheCount) {
  PressScope();
  gun().gameObject().SetActive(false);
  gun().gameObject().SetActive(true);
  EXPECT_TRUE(ScopeHidden());
  // The count of 1 makes the next press a closing one, with the scope already hidden.
  EXPECT_EQ(gun().zoomCount, 1);
  PressScope();
  EXPECT_TRUE(ScopeHidden()) << "the first press after the switch turns the scope off again";
}

// Uses the plain fixture, as Scope's constructor would already have set up an ordinary gun.
TEST_F(GunWorld, TheBombWeaponLeavesTheScopeCameraAsItWas) {
  Gun([](AutomaticGunScriptVarnok& gun) {
    gun.IsBomb = true;
    gun.ZoomCamera->gameObject().SetActive(true);
  });
  Frames(1);
  EXPECT_TRUE(gun().ZoomCamera->gameObject().activeSelf());
  EXPECT_TRUE(gun().GunCameraZoom->gameObject().activeSelf());
}

}  // namespace
}  // namespace guntest
