#pragma once
// The push an explosion gives a body.
#include <optional>

#include "platform/math.h"

namespace engine {

// `nearest`: the closest point of the body's colliders to the explosion (its
// centre of mass when the explosion is inside one or it has none). Nothing
// beyond a positive radius; inside it the force falls off linearly with the
// distance; a radius of 0 gives the full force everywhere. The direction runs
// from a point `upwards` below the explosion to `nearest`.
std::optional<Vector3> ExplosionPush(float force, Vector3 explosion, float radius, float upwards,
                                     Vector3 nearest);

}  // namespace engine
