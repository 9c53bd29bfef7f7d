/*
 * Simulates particle systems on the CPU and ties them to the list of live systems. Enabling a
 * system enlists it and may start it; SimulateParticles then ages, moves, removes and emits, in
 * that order, on the ParticleState the component owns. Play and Stop only switch flags and clocks,
 * so particles already alive carry on after Stop until they expire or are cleared.
 */
#include <algorithm>

#include "engine/render/live_renderables.h"
#include "engine/render/particle_state.h"
#include "engine/render/quality.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/transform.h"

using engine::Live;
using engine::ParticleState;

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Picks a unit direction for a new particle. The sphere shape falls back to forward when the
// random vector has no direction.
Vector3 StartDirection(const ParticleSystem& system) {
  const Vector3 forward = system.transform().forward();
  const Vector3 random = Random::insideUnitSphere();
  if (system.shape == ParticleShape::Sphere) {
    const Vector3 direction = random.normalized();
    return direction == Vector3::zero() ? forward : direction;
  }
  // A point of the disc across the forward axis, pushed out to the cone's rim at most.
  const Vector3 across = random - forward * Vector3::Dot(random, forward);
  // The clamp keeps the tangent finite, as it blows up near 90 degrees. At 45 degrees spread is 1,
  // so an offset of length 1 tilts the direction by exactly 45 degrees, and shorter offsets stay
  // inside the cone.
  const float spread = Math::Tan(Math::Clamp(system.coneAngle, 0.0f, 89.0f) * Math::Deg2Rad);
  return (forward + across * spread).normalized();
}

}  // namespace

void EmitParticles(ParticleSystem& system, int count) {
  ParticleState& state = system.engineState();
  // Room may be negative after the quality level or maxParticles drops; the loop then adds
  // nothing, and surplus particles die of age instead of being cut.
  const int room = ParticleBudget(system.maxParticles) - static_cast<int>(state.particles.size());
  const Vector3 origin = system.transform().position();
  for (int i = 0; i < std::min(count, room); ++i) {
    // The lifetime floor of a millisecond keeps a zero or negative setting from producing a
    // particle that is expired at birth.
    state.particles.push_back(
        Particle{origin, StartDirection(system) * system.startSpeed, 0.0f, std::max(system.startLifetime, 1e-3f)});
  }
}

void SimulateParticles(ParticleSystem& system, float delta) {
  ParticleState& state = system.engineState();
  const Vector3 fall{0.0f, -kGravity * system.gravityModifier * delta, 0.0f};
  for (Particle& p : state.particles) {
    // Velocity changes before position, so this step's gravity already affects the move.
    p.age += delta;
    p.velocity += fall;
    p.position += p.velocity * delta;
  }
  // Removing the dead before emitting frees their room for this step's new particles, which stay
  // at the origin with age zero until the next step.
  std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (state.emitting) {
    // A one-shot system emits only for the part of the step inside its duration: with duration 5,
    // time 4.75 and delta 0.5, it emits for 0.25 seconds.
    const float emitting_for = system.looping ? delta : std::clamp(system.duration - state.time, 0.0f, delta);
    state.time += delta;
    state.owed_particles += std::max(system.rateOverTime, 0.0f) * emitting_for;
    // The fraction carries over so low rates still emit: at 10 per second and steps of 0.25, the
    // first owes 2.5 and emits 2, the next owes 3 and emits 3. Particles refused for lack of room
    // are not owed again.
    const int due = static_cast<int>(state.owed_particles);
    state.owed_particles -= static_cast<float>(due);
    EmitParticles(system, due);
    if (!system.looping && state.time >= system.duration) state.emitting = false;
  }
  // A one-shot system counts as playing until its last particle has died.
  if (state.playing && !state.emitting && state.particles.empty()) state.playing = false;
}

}  // namespace engine

void ParticleSystem::Play() {
  ParticleState& s = engineState();
  // Calling Play while emitting changes nothing. A system that has finished emitting but still has
  // particles restarts its clock and keeps them.
  if (s.playing && s.emitting) return;
  s.playing = s.emitting = true;
  s.time = 0.0f;
  s.owed_particles = 0.0f;
}

void ParticleSystem::Stop() {
  ParticleState& s = engineState();
  s.playing = s.emitting = false;
}

void ParticleSystem::Clear() { engine_state_->particles.clear(); }

void ParticleSystem::Emit(int count) { engine::EmitParticles(*this, count); }

bool ParticleSystem::isPlaying() const { return engine_state_->playing; }

int ParticleSystem::particleCount() const { return static_cast<int>(engine_state_->particles.size()); }

ParticleSystem::ParticleSystem() : engine_state_(std::make_unique<ParticleState>()) {}
ParticleSystem::~ParticleSystem() { engine::Delist(Live().particle_systems, this); }

void ParticleSystem::OnEnabled() {
  engine::Enlist(Live().particle_systems, this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  engine::Delist(Live().particle_systems, this);
  Stop();
  Clear();
}

REFLECT_ENUM(ParticleShape) { type.Value("Cone", ParticleShape::Cone).Value("Sphere", ParticleShape::Sphere); }

REFLECT_TYPE(ParticleSystem) {
  type.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("shape", &ParticleSystem::shape)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear)
      .Operation("Emit", &ParticleSystem::Emit);
}
