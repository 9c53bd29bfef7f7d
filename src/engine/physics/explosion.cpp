/*
 * Scales a force by distance and aims it from a point shifted below the explosion.
 */
#include "engine/physics/explosion.h"

namespace engine {

std::optional<Vector3> ExplosionPush(float force, Vector3 explosion, float radius, float upwards,
                                     Vector3 nearest) {
  const float distance = Vector3::Distance(nearest, explosion);
  float strength = force;
  if (radius > 0.0f) {
    if (distance > radius) return std::nullopt;
    // Force 100, radius 10 and distance 4 give 60; at exactly the radius the push is zero, not
    // absent.
    strength = force * (1.0f - distance / radius);
  }
  // Only the direction uses the lowered point; the distance above does not.
  const Vector3 from = explosion - Vector3{0.0f, upwards, 0.0f};
  return (nearest - from).normalized() * strength;
}

}  // namespace engine
