/*
 * Checks how particle systems emit, age, move and restart. AddSystem builds a system with round
 * numbers and Steps advances the live systems by hand in tenths of a second, so the expected
 * counts follow from simple sums. The last test lets World::RunFrame do the stepping through an
 * attached RenderSystem, where scaled game time applies. Quality level and random seed are global:
 * the fixture sets the first for each test, and the test of repeatability seeds the second itself.
 */
#include <gtest/gtest.h>

#include "engine/math/random_seed.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_state.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"

namespace {

// At 20 particles a second one step emits two, and a lifetime of 0.5 s lasts five steps.
constexpr float kStep = 0.1f;

class Particles : public rendertest::RenderWorld {
 protected:
  // The object is inactive while the component is added and set up, so that nothing starts playing
  // before playOnAwake is off. Tests then start the system themselves.
  ParticleSystem& AddSystem() {
    GameObject& object = GameObject::Create("Sparks");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.startLifetime = 0.5f;
    system.rateOverTime = 20.0f;
    object.SetActive(true);
    return system;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::SimulateLiveParticles(kStep);
  }
};

TEST_F(Particles, LiveForTheirLifetimeAtTheEmissionRate) {
  ParticleSystem& system = AddSystem();
  system.Play();
  Steps(1);
  EXPECT_EQ(system.particleCount(), 2) << "20 a second for a tenth of a second";
  Steps(4);
  EXPECT_EQ(system.particleCount(), 10);
  Steps(1);
  EXPECT_EQ(system.particleCount(), 10) << "the first two died at 0.5 s as two more came";
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  // The pair born in step n dies in step n + 5. After step 6 the pairs of steps 2 to 6 are alive;
  // four steps later only that of step 6 remains, and it goes in step 11.
  Steps(4);
  EXPECT_EQ(system.particleCount(), 2) << "no new ones; the old ones fade out";
  Steps(1);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, ANonLoopingRunEndsWithItsLastParticle) {
  ParticleSystem& system = AddSystem();
  system.looping = false;
  system.duration = 0.3f;
  system.Play();
  Steps(3);
  EXPECT_EQ(system.particleCount(), 6);
  // Emission is over after 0.3 s, but the system counts as playing while particles live. The last
  // pair, born in step 3, dies in step 8.
  EXPECT_TRUE(system.isPlaying());
  Steps(5);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
  system.Play();
  EXPECT_TRUE(system.isPlaying()) << "plays again from the start";
}

// The budget depends on the quality level: below maxParticles at level 0, all 100 at level 2. Emit
// fills up to the limit and drops the rest, so the second call only adds what the higher level
// allows.
TEST_F(Particles, EmitAddsAtOnceWithinTheQualityBudget) {
  ParticleSystem& system = AddSystem();
  system.maxParticles = 100;
  engine::SetQualityLevel(0);
  system.Emit(1000);
  EXPECT_EQ(system.particleCount(), engine::ParticleBudget(100));
  EXPECT_LT(system.particleCount(), 100);
  EXPECT_FALSE(system.isPlaying()) << "emitting by hand does not start the emitter";
  engine::SetQualityLevel(2);
  system.Emit(1000);
  EXPECT_EQ(system.particleCount(), 100);
}

TEST_F(Particles, MoveOutOfTheConeAndFallWithGravity) {
  ParticleSystem& system = AddSystem();
  system.transform().setPosition({0.0f, 10.0f, 0.0f});
  system.coneAngle = 10.0f;
  system.startSpeed = 10.0f;
  system.gravityModifier = 1.0f;
  system.Emit(50);
  // Checked before any step, because gravity soon bends the velocities out of the cone.
  for (const engine::Particle& p : system.engineState().particles) {
    EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward()), 10.5f);
  }
  Steps(3);
  for (const engine::Particle& p : system.engineState().particles) {
    // Even at the cone's edge a particle covers about 10 * cos(10°) * 0.3 = 2.95 along z in three
    // steps.
    EXPECT_GT(p.position.z, 2.5f);
    EXPECT_LT(p.position.y, 10.0f - 0.5f * 9.81f * 0.09f + 0.5f) << "falling";
  }
}

TEST_F(Particles, RepeatExactlyFromTheSameSeed) {
  auto run = [this] {
    engine::SeedRandom(7);
    ParticleSystem& system = AddSystem();
    system.shape = ParticleShape::Sphere;
    system.Play();
    Steps(5);
    std::vector<float> xs;
    for (const engine::Particle& p : system.engineState().particles) xs.push_back(p.position.x);
    // Without this the first run's system would still be live and be stepped during the second
    // run. Seeding inside the lambda gives both runs the same start.
    Object::DestroyNow(system.gameObject());
    return xs;
  };
  const std::vector<float> first = run();
  EXPECT_EQ(first.size(), 10u);
  EXPECT_EQ(run(), first);
}

TEST_F(Particles, DeactivatingClearsAndPlayOnAwakeRestarts) {
  ParticleSystem& system = AddSystem();
  // Set while the object is already active, so it takes effect only when the object is switched
  // off and on again.
  system.playOnAwake = true;
  system.gameObject().SetActive(false);
  system.gameObject().SetActive(true);
  EXPECT_TRUE(system.isPlaying());
  Steps(2);
  system.gameObject().SetActive(false);
  EXPECT_EQ(system.particleCount(), 0);
  Steps(2);
  EXPECT_EQ(system.particleCount(), 0) << "inactive systems do not step";
}

TEST_F(Particles, StepInGameTimeAtTheAnimationStage) {
  engine::RenderSystem render(std::make_unique<engine::NullRenderBackend>());
  render.Attach(world);
  ParticleSystem& system = AddSystem();
  system.Play();
  world.clock().setTimeScale(0.5f);
  float game_time = 0.0f;
  for (int frame = 0; frame < 3; ++frame) {
    world.RunFrame(0.1);
    game_time += world.clock().delta();
  }
  EXPECT_LT(game_time, 0.3f - 1e-4f) << "slowed down";
  // Uses the clock's own deltas instead of assuming them. If they add up to 0.15 s, 20 * 0.15
  // gives 3 particles; the small addition keeps a float just under 3 from being cut to 2.
  EXPECT_EQ(system.particleCount(), static_cast<int>(20.0f * game_time + 1e-4f));
}

}  // namespace
