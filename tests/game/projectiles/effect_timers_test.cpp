// The timers on the blast and metal impact effects: a sound when they start,
// the blast's short flash, and the effect gone after its time.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"  // AudioSource is built here
#include "player/ExplosionEffect.h"
#include "player/MetalImpactEffect.h"
#include "projectile_world.h"

namespace projectiletest {
namespace {

class EffectTimers : public ProjectileWorld {
 protected:
  // Separate clips let a test tell by address which sound an effect picked.
  TestClip boom{"boom"}, clang{"clang"}, ting{"ting"};
};

TEST_F(EffectTimers, AnExplosionSoundsFlashesForItsLightDurationAndGoes) {
  GameObject& effect = GameObject::Create("Explosion");
  AudioSource& source = effect.AddComponent<AudioSource>();
  Light& light = effect.AddComponent<Light>();
  // Starts switched off, so finding it on after the first frame shows that the effect lit it.
  light.setEnabled(false);
  ExplosionEffect& timer = effect.AddComponent<ExplosionEffect>();
  timer.explosionSounds = {&boom.clip};
  timer.audioSource = &source;
  timer.lightFlash = &light;
  timer.lightDuration = 0.05f;
  timer.despawnTime = 1.0f;
  // Turns false once the object is destroyed, whereas a plain reference could not be asked after
  // that.
  const Handle<GameObject> alive(&effect);

  Frames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, &boom.clip);
  EXPECT_TRUE(light.enabled());
  // The flash is meant to last 0.05 s, or three frames of 1/60 s: still lit after two more frames,
  // dark after the third.
  Frames(2);
  EXPECT_TRUE(light.enabled()) << "two frames later: 0.033 s";
  Frames(1);
  EXPECT_FALSE(light.enabled());
  // Four frames have already passed, about 0.067 s. Adding 0.9 s gives 0.967 s, just short of the
  // 1 s despawn time, and the next 0.1 s carries it past.
  Seconds(0.9);
  EXPECT_TRUE(alive);
  Seconds(0.1);
  EXPECT_FALSE(alive);
}

TEST_F(EffectTimers, AMetalImpactSoundsOneOfItsClipsAndGoes) {
  GameObject& effect = GameObject::Create("MetalImpact");
  AudioSource& source = effect.AddComponent<AudioSource>();
  MetalImpactEffect& timer = effect.AddComponent<MetalImpactEffect>();
  timer.impactSounds = {&clang.clip, &ting.clip};
  timer.audioSource = &source;
  timer.despawnTimer = 0.5f;
  const Handle<GameObject> alive(&effect);

  Frames(1);
  EXPECT_TRUE(source.isPlaying());
  // The pick is random, so either clip is accepted.
  EXPECT_TRUE(source.clip == &clang.clip || source.clip == &ting.clip);
  // With the first frame this makes about 0.467 s, under the 0.5 s timer; the last 0.05 s brings
  // it to 0.517 s.
  Seconds(0.45);
  EXPECT_TRUE(alive);
  Seconds(0.05);
  EXPECT_FALSE(alive);
}

// No clips, audio source or light are assigned here, so both effects must skip those parts and
// still count down. The 0.6 s wait leaves 0.1 s of slack after their timers.
TEST_F(EffectTimers, WithoutSoundsOrLightTheyStillGo) {
  GameObject& explosion = GameObject::Create("Explosion");
  explosion.AddComponent<ExplosionEffect>().despawnTime = 0.5f;
  GameObject& impact = GameObject::Create("MetalImpact");
  impact.AddComponent<MetalImpactEffect>().despawnTimer = 0.5f;
  const Handle<GameObject> explosion_alive(&explosion), impact_alive(&impact);
  Seconds(0.6);
  EXPECT_FALSE(explosion_alive);
  EXPECT_FALSE(impact_alive);
}

}  // namespace
}  // namespace projectiletest
