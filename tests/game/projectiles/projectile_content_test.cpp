// The projectile and effect templates as the content folder builds them: the
// bullet's impacts, the grenade's effects, casings that eject on their first
// use, and effects that all clear themselves away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/content/library.h"
#include "engine/render/material_library.h"
#include "platform/physics.h"
#include "platform/template.h"
#include "platform/transform.h"
#include "player/BulletScript.h"
#include "player/CasingScript.h"
#include "player/GrenadeScript.h"
#include "player/MetalImpactEffect.h"
#include "support/context_world.h"

namespace projectiletest {
namespace {

// The macro is a string literal that the compiler joins to "/content", so the path does not depend
// on the directory the tests are run from.
const std::filesystem::path kContent = SALVO_SOURCE_DIR "/content";

// Loads the game's own sounds, materials and templates instead of building objects by hand, so a
// wrong value or a broken reference in the content fails here. The null audio backend lets clips
// load and play without a sound device.
class ProjectileContent : public testing_support::ContextWorld {
 protected:
  ProjectileContent() {
    context.WithPhysics()
        .WithAudio(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>(),
                                                         engine::ClipLibrary::Load(kContent / "sounds.json")))
        .WithMaterials(kContent / "materials.json")
        .WithContent(std::make_unique<engine::ContentLibrary>(kContent));
    FailOnProblems();
  }

  // The tests compare these pointers by address, so looking a template up by name and following a
  // reference from another template must lead to the same object.
  static const Template* Find(const std::string& name) { return engine::Content().FindTemplate(name); }

  std::vector<std::string>& warnings = log.problems();
};

// The list comparison covers order as well as content: sparks first, then flakes. Each listed
// impact is then instantiated, to check that it has a timer, at least one sound and a source to
// play it through.
TEST_F(ProjectileContent, TheBulletStopsAtItsFirstContactAndSparksWithEitherMetalImpact) {
  const BulletScript* bullet = Instantiate(*Find("pool/Bullet")).GetComponent<BulletScript>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->destroyOnImpact);
  EXPECT_GT(bullet->destroyAfter, 0.0f);
  EXPECT_EQ(bullet->metalImpactPrefabs,
            (std::vector<const Template*>{Find("effects/MetalImpactSparks"), Find("effects/MetalImpactFlakes")}));
  for (const Template* impact : bullet->metalImpactPrefabs) {
    const MetalImpactEffect* timer = Instantiate(*impact).GetComponent<MetalImpactEffect>();
    ASSERT_NE(timer, nullptr) << impact->name();
    EXPECT_FALSE(timer->impactSounds.empty()) << impact->name();
    EXPECT_TRUE(timer->audioSource) << impact->name();
  }
}

// The effects are compared as template references, without setting off a blast. The impact sound
// is asserted before its clip is read, as the clip can be reached only through it.
TEST_F(ProjectileContent, TheGrenadeNamesItsEffectsAndClattersAudibly) {
  const GrenadeScript* grenade = Instantiate(*Find("weapons/Grenade")).GetComponent<GrenadeScript>();
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(grenade->explosionPrefab, Find("effects/Explosion"));
  EXPECT_EQ(grenade->BloodFx, Find("effects/BloodFx"));
  ASSERT_TRUE(grenade->impactSound);
  EXPECT_NE(grenade->impactSound->clip, nullptr);
}

TEST_F(ProjectileContent, EveryEffectClearsItselfAway) {
  // Handles, because the effects are expected to destroy themselves during the wait, and a handle
  // can still be tested afterwards.
  std::vector<Handle<GameObject>> effects;
  for (const char* name : {"effects/Explosion", "effects/MetalImpactSparks", "effects/MetalImpactFlakes",
                           "effects/BloodFx"}) {
    ASSERT_NE(Find(name), nullptr) << name;
    effects.emplace_back(&Instantiate(*Find(name)));
  }
  // One wait serves all four effects, so an effect given a despawn time above 11 s in the content
  // would fail here.
  Seconds(11.0);
  for (const Handle<GameObject>& effect : effects) EXPECT_FALSE(effect) << "an effect outlived 11 s";
}

// Runs each casing through two uses. The first must throw it sideways; the second must not, which
// is judged against the speed measured in the first.
TEST_F(ProjectileContent, CasingsAreThrownOutOnTheirFirstUseOnly) {
  GameObject& floor = GameObject::Create("Floor");
  floor.transform().setPosition({0.0f, -0.5f, 0.0f});
  // The box is 1 m high and centred at y = -0.5, which puts its top face at y = 0, 1.5 m below
  // where the casings are released.
  floor.AddComponent<BoxCollider>().setSize({50.0f, 1.0f, 50.0f});
  for (const char* name : {"pool/SmallCasing", "pool/BigCasing"}) {
    GameObject& casing = Instantiate(*Find(name));
    EXPECT_FALSE(casing.activeSelf()) << name << " waits inactive for the gun";
    ASSERT_NE(casing.GetComponent<CasingScript>(), nullptr) << name;
    // Stays valid through both uses, since the casing is only deactivated between them.
    const Rigidbody& body = *casing.GetComponent<Rigidbody>();

    casing.SetActive(true);
    casing.transform().setPosition({0.0f, 1.5f, 0.0f});
    // Long enough for two physics steps of 0.02 s, so the ejection shows in the velocity.
    Seconds(0.05);
    const float ejected = body.velocity().x;
    EXPECT_GT(ejected, 1.0f) << name << " flies out to the side";
    // Outlasts the casing's own timer, which has to deactivate it without help from the test.
    Seconds(3.0);
    EXPECT_FALSE(casing.activeSelf()) << name << " back in the pool";

    casing.SetActive(true);
    casing.transform().setPosition({0.0f, 1.5f, 0.0f});
    Seconds(0.05);
    // Only what it still had when it went back to the pool: no new ejection.
    EXPECT_LT(Vector3(body.velocity().x, 0.0f, body.velocity().z).magnitude(), ejected / 2.0f)
        << name << " only falls";
    // Taken out of the scene so that it can't get in the way of the next casing, released from the
    // same spot.
    casing.SetActive(false);
  }
}

}  // namespace
}  // namespace projectiletest
