#pragma once
// A context world with physics, animation and the touch-controls layer, run at
// 60 frames per second on a 1920×1080 screen; an object pool of bullets and
// casings with bodies; a HUD whose ammunition text the gun writes; and a
// weapon rigged as the weapon animator expects, with the game's own weapon
// controller, its cameras, sources, effects and spawn points. A test that
// logs a warning fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_data.h"
#include "engine/input/control_state.h"
#include "level/ObjectPooling.h"
#include "level/UiManager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "player/AutomaticGunScriptVarnok.h"
#include "support/context_world.h"

namespace guntest {

// The game's weapon controller (content/animators/weapon.json).
AnimatorController* WeaponController();

// A named silent clip of a tenth of a second.
struct TestClip {
  explicit TestClip(std::string name);
  engine::ClipData data;
  AudioClip clip{data};
};

// Where the muzzle sits; the weapon stands at the origin facing +Z, the
// weapon camera at the origin.
inline constexpr Vector3 kMuzzle{0.2f, -0.2f, 0.5f};

class GunWorld : public testing_support::ContextWorld {
 protected:
  // Pooled copies of each tag.
  static constexpr int kPooled = 40;

  GunWorld();

  // The frames, counted from 1, in which the magazine lost a cartridge.
  std::vector<int> ShotFrames(int frames);

  // Presses through the touch layer, as the on-screen buttons feed it.
  void Hold(VirtualKey key);
  void Let(VirtualKey key);
  void Tap(VirtualKey key);
  void Stick(float x, float y);

  // A static box centred at `center`.
  GameObject& Box(const std::string& name, const std::string& tag, Vector3 center, Vector3 size);

  // The weapon, active and set up (one frame ran its start); `configure`
  // runs before its created hook.
  AutomaticGunScriptVarnok& Gun(const std::function<void(AutomaticGunScriptVarnok&)>& configure = {});
  AutomaticGunScriptVarnok& gun() { return *gun_; }
  Animator& animator() { return *gun_->anim; }
  std::string State() const;
  // Pooled copies of the tag that are out of the pool.
  std::vector<GameObject*> InUse(const std::string& tag) const;
  // Takes every free copy of the tag out of the pool.
  void DrainPool(const std::string& tag);
  // Grenades created since the start.
  std::vector<GameObject*> Grenades() const;

  const std::string& hudAmmo() const { return hud_ammo_->text(); }

  TestClip shot{"shot"}, takeOut{"take_out"}, holster{"holster"}, reloadEmpty{"reload_empty"},
      reloadLeft{"reload_left"}, aim{"aim"}, knife1{"knife_1"}, knife2{"knife_2"};
  std::vector<std::string>& warnings = log.problems();

 private:
  engine::ControlSource finger_{engine::SourceKind::Screen};
  AutomaticGunScriptVarnok* gun_ = nullptr;
  ObjectPooling* pool_ = nullptr;
  Text* hud_ammo_ = nullptr;
};

}  // namespace guntest
