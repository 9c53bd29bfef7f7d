// The weapons, the thrown grenade and the pooled projectiles as the content
// folder builds them: the guns of the design table, rigged for the weapon
// animator, and bodies that behave as the gun expects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/controller_library.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/content/library.h"
#include "engine/render/material_library.h"
#include "platform/physics.h"
#include "platform/template.h"
#include "platform/transform.h"
#include "player/AutomaticGunScriptVarnok.h"
#include "player/BulletScript.h"
#include "player/GunsPosition.h"
#include "player/feedback/BulletFeedback.h"
#include "player/feedback/ShotFeedback.h"
#include "support/context_world.h"

namespace guntest {
namespace {

// Builds weapons, pooled projectiles and the grenade from the real content folder and checks their
// components and bodies. The fixture installs the libraries; Make() looks a template up,
// instantiates it and activates it; Frames() then runs its scripts, animation and physics. The
// guns form one parameterised suite, so each table row goes through both of its tests, and the
// rest are plain tests on the same fixture. The folder's path is a string literal from the build
// joined to "/content".
const std::filesystem::path kContent = SALVO_SOURCE_DIR "/content";

// The assets templates name, and the content folder, installed in the test's context.
class WeaponContent : public testing_support::ContextWorld {
 protected:
  // The null backend lets the real clip library be used without a sound device. Templates refer to
  // clips, materials and controllers, so those libraries are installed along with the templates
  // themselves.
  WeaponContent() {
    context.WithPhysics()
        .WithAnimation()
        .WithAudio(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>(),
                                                         engine::ClipLibrary::Load(kContent / "sounds.json")))
        .WithMaterials(kContent / "materials.json")
        .WithAnimatorControllers(engine::AnimatorControllerLibrary::Load(kContent / "animators"))
        .WithContent(std::make_unique<engine::ContentLibrary>(kContent));
  }

  static GameObject& Make(const std::string& name) {
    const Template* original = engine::Content().FindTemplate(name);
    // FindTemplate gives null for an unknown name; throwing makes the test fail with that name
    // instead of crashing on the dereference.
    if (!original) throw std::runtime_error("no template " + name);
    GameObject& made = Instantiate(*original);
    // Weapon templates come out inactive, so they have to be activated before their components can
    // run in the frames that follow.
    made.SetActive(true);
    return made;
  }

  std::vector<std::string>& warnings = log.problems();
};

// One row of the weapon table: file names the template below weapons/ and the test itself, and the
// other fields are compared with the built gun, the floats exactly.
struct WeaponCase {
  const char* file;
  const char* name;
  float fireRate;
  int ammo;
  bool bigCasing;
  bool bomb;
  const char* shot;  // null: the weapon does not shoot
};
// GoogleTest finds this overload by the argument's type and prints the file name; otherwise it
// would dump the struct's bytes, pointers included.
void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.file; }

class Weapons : public WeaponContent, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(Weapons, CarryTheirTableValuesAndTheRigTheAnimatorKeys) {
  const WeaponCase& expected = GetParam();
  GameObject& weapon = Make(std::string("weapons/") + expected.file);
  auto* gun = weapon.GetComponent<AutomaticGunScriptVarnok>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->weaponName, expected.name);
  EXPECT_EQ(gun->fireRate, expected.fireRate);
  EXPECT_EQ(gun->ammo, expected.ammo);
  EXPECT_EQ(gun->IsBigCasing, expected.bigCasing);
  EXPECT_EQ(gun->IsBomb, expected.bomb);
  EXPECT_EQ(gun->EnemyTags, (std::vector<std::string>{"Enemy", "Head"}));
  EXPECT_GT(gun->autoReloadDelay, 0.0f);
  EXPECT_GT(gun->grenadeSpawnDelay, 0.0f);
  // Compared by address: the gun must hold the library's own template, not a second copy of it.
  EXPECT_EQ(gun->GernadeObj, engine::Content().FindTemplate("weapons/Grenade"));
  EXPECT_FALSE(gun->gunCamera || gun->GunCameraZoom || gun->ZoomCamera)
      << "the player's arms set the cameras";
  ASSERT_TRUE(gun->anim);
  EXPECT_EQ(gun->anim->controller()->name(), "weapon");
  ASSERT_TRUE(gun->mainAudioSource && gun->KnifeAudioSound);
  ASSERT_TRUE(gun->Spawnpoints.bulletSpawnPoint && gun->Spawnpoints.grenadeSpawnPoint);
  EXPECT_EQ(gun->Spawnpoints.bulletSpawnPoint->forward(), weapon.transform().forward()) << "down the bore";
  EXPECT_TRUE(gun->SoundClips.reloadSoundOutOfAmmo && gun->SoundClips.reloadSoundAmmoLeft &&
              gun->SoundClips.aimSound && gun->SoundClips.holsterSound && gun->SoundClips.takeOutSound &&
              gun->SoundClips.KnifeAttack1 && gun->SoundClips.KnifeAttack2);
  // A null shot marks the row that does not shoot, whose weapon may lack the muzzle effects, the
  // casing spawn point and the shoot source.
  if (expected.shot) {
    ASSERT_TRUE(gun->SoundClips.shootSound);
    EXPECT_EQ(gun->SoundClips.shootSound->name(), expected.shot);
    EXPECT_TRUE(gun->shootAudioSource && gun->muzzleParticles && gun->sparkParticles &&
                gun->muzzleflashLight && gun->bulletInMagRenderer && gun->Spawnpoints.casingSpawnPoint);
    EXPECT_FALSE(gun->muzzleflashLight->enabled()) << "off until a shot";
  }
  const auto* poses = weapon.GetComponent<GunsPosition>();
  ASSERT_NE(poses, nullptr);
  EXPECT_TRUE(poses->WeaponTransform && poses->IdleTransform && poses->WalkTRansform && poses->RunTransform &&
              poses->AimTransform);

  // Every state the gun plays finds every object it keys.
  for (const char* state : {"Fire", "Aim Fire", "Reload Out Of Ammo", "Reload Ammo Left", "Inspect",
                            "Knife Attack 1", "Knife Attack 2", "GrenadeThrow", "Run", "Holster"}) {
    // Three frames let the state apply its keys; an object it cannot find shows up as a warning,
    // checked after the loop.
    gun->anim->Play(state);
    Frames(3);
  }
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The last argument turns the file name into the test's suffix, so a new row needs a unique file
// name made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Content, Weapons,
    ::testing::Values(
        WeaponCase{"KestrelCarbine", "Kestrel Carbine", 10.0f, 30, false, false, "shot_kestrel"},
        WeaponCase{"HornetSMG", "Hornet SMG", 16.0f, 32, false, false, "shot_hornet"},
        WeaponCase{"BulldogRifle", "Bulldog Rifle", 9.0f, 30, true, false, "shot_bulldog"},
        WeaponCase{"LongshotDMR", "Longshot DMR", 4.0f, 15, true, false, "shot_longshot"},
        WeaponCase{"RhinoLMG", "Rhino LMG", 12.0f, 100, true, false, "shot_rhino"},
        WeaponCase{"FalconSniper", "Falcon Sniper", 1.5f, 5, true, false, "shot_falcon"},
        WeaponCase{"GrenadeWeapon", "Grenade", 0.0f, 1, false, true, nullptr}),
    [](const auto& test) { return std::string(test.param.file); });

// Every gun flashes and traces its shots through its ShotFeedback; the grenade never fires.
TEST_P(Weapons, GunsCarryTheirShotFeedbackWithAMuzzleBurstShownOnlyOnAShot) {
  GameObject& weapon = Make(std::string("weapons/") + GetParam().file);
  const auto* feedback = weapon.GetComponent<ShotFeedback>();
  if (GetParam().bomb) {
    EXPECT_EQ(feedback, nullptr);
    return;
  }
  ASSERT_NE(feedback, nullptr);
  ASSERT_TRUE(feedback->Burst);
  const auto* gun = weapon.GetComponent<AutomaticGunScriptVarnok>();
  ASSERT_TRUE(gun && gun->Spawnpoints.bulletSpawnPoint);
  // Hung below the spawn point, the burst moves and turns with the muzzle.
  EXPECT_TRUE(feedback->Burst->transform().IsChildOf(*gun->Spawnpoints.bulletSpawnPoint));
  EXPECT_GT(feedback->TracerEvery, 0);
  Frames(1);
  EXPECT_FALSE(feedback->Burst->activeSelf()) << "dark until a shot";
}

// The hit report and the mark must see the contact before BulletScript retires the bullet.
TEST_F(WeaponContent, TheBulletReportsItsContactsBeforeItsScriptCanRetireIt) {
  GameObject& bullet = Make("pool/Bullet");
  int feedback_at = -1, script_at = -1, index = 0;
  for (const auto& component : bullet.components()) {
    if (dynamic_cast<const BulletFeedback*>(component.get())) feedback_at = index;
    if (dynamic_cast<const BulletScript*>(component.get())) script_at = index;
    ++index;
  }
  // Only this index needs its own check: without a BulletScript, script_at stays at -1 and the
  // comparison below fails by itself.
  ASSERT_GE(feedback_at, 0);
  EXPECT_LT(feedback_at, script_at);
}

TEST_F(WeaponContent, WeaponsWaitInactiveForThePlayerToShowThem) {
  const Template* carbine = engine::Content().FindTemplate("weapons/KestrelCarbine");
  ASSERT_NE(carbine, nullptr);
  // Instantiated directly, as Make() would activate the weapon and hide what is tested.
  EXPECT_FALSE(Instantiate(*carbine).activeSelf());
}

TEST_F(WeaponContent, PooledProjectilesCarryTheirTagsAndBodies) {
  GameObject& bullet = Make("pool/Bullet");
  EXPECT_EQ(bullet.tag(), "Bullet");
  ASSERT_NE(bullet.GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(bullet.GetComponent<Rigidbody>()->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  // Without gravity a bullet keeps to the straight line toward the point the gun aimed at.
  EXPECT_FALSE(bullet.GetComponent<Rigidbody>()->useGravity());
  for (const char* tag : {"SmallCasing", "BigCasing"}) {
    GameObject& casing = Make(std::string("pool/") + tag);
    EXPECT_EQ(casing.tag(), tag);
    ASSERT_NE(casing.GetComponent<Rigidbody>(), nullptr) << tag;
    EXPECT_TRUE(casing.GetComponent<Rigidbody>()->useGravity()) << tag;
  }
  GameObject& grenade = Make("weapons/Grenade");
  EXPECT_NE(grenade.GetComponent<SphereCollider>(), nullptr);
  EXPECT_NE(grenade.GetComponent<Rigidbody>(), nullptr);
  for (GameObject* projectile : {&bullet, &grenade})
    EXPECT_EQ(projectile->layer(), Physics::kIgnoreRaycastLayer) << "the aim rays pass them by";
}

TEST_F(WeaponContent, ABulletAtFullSpeedStopsAtAThinWall) {
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().setPosition({0.0f, 0.0f, 10.0f});
  wall.AddComponent<BoxCollider>().setSize({4.0f, 4.0f, 0.3f});
  GameObject& bullet = Make("pool/Bullet");
  // At 60 frames per second 400 m/s is 6.7 m a frame, some twenty times the wall's 0.3 m, so a
  // body tested only where its steps end could pass over it.
  bullet.GetComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 400.0f});
  Frames(12);
  EXPECT_LT(bullet.transform().position().z, 10.0f);
}

TEST_F(WeaponContent, CasingsDrop) {
  GameObject& casing = Make("pool/SmallCasing");
  casing.transform().setPosition({0.0f, 1.5f, 0.0f});
  // At 60 frames per second this is half a second: a free fall of about 1.2 m, from 1.5 m to
  // roughly 0.3 m. The scene has no floor to stop it.
  Frames(30);
  EXPECT_LT(casing.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace guntest
