#pragma once
// A particle system's living particles, in world space, and its emitter's clock.
#include <vector>

#include "platform/math.h"

class ParticleSystem;

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
};

struct ParticleState {
  std::vector<Particle> particles;
  bool playing = false;
  bool emitting = false;
  float time = 0.0f;          // since Play
  float owed_particles = 0.0f;  // fraction of the emission rate not yet emitted
};

// One step of `delta` seconds of game time: ages and moves the particles,
// drops the dead, then emits what the rate owes.
void SimulateParticles(ParticleSystem& system, float delta);
void EmitParticles(ParticleSystem& system, int count);

}  // namespace engine
