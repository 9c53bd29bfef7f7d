#pragma once
// Closed-form answers for boxes, spheres and capsules, as Bullet's GJK tests
// measure them: each shape is its core (a box shrunk by its margin, a point,
// a segment) grown by its margin, so a box's edges are rounded by the margin.
// Where a closed form would need more than a face, the answer is left to
// Bullet.
#include <optional>

#include <btBulletCollisionCommon.h>

namespace engine {

// Whether a sphere at `center` touches `shape` at `pose`; empty for a shape
// that is not one of the three.
std::optional<bool> SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                                  btScalar radius);

struct PrimitiveRayHit {
  btScalar fraction;
  btVector3 normal;  // in the world, unit
};

enum class RayAnswer { Miss, Hit, AskBullet };

// The ray from `from` to `to` against `shape` at `pose`. A ray that starts
// deep inside the shape misses it. AskBullet for other shapes, a ray that
// starts near the surface or in a box's grown bounds, and a box met on a
// rounded edge or corner.
RayAnswer RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                       const btVector3& to, PrimitiveRayHit& hit);

}  // namespace engine
