#pragma once
// Rays, sweeps and overlaps against a physics world, used by Physics and the
// character controller. Sweep and overlap results land in the caller's buffers.
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/query_filter.h"
#include "platform/function_ref.h"
#include "platform/physics.h"

namespace engine {

class PhysicsWorld;

// The current world with what joined or left taken in (queries see it at
// once), or null.
PhysicsWorld* ReadyWorld();
QueryFilter FilterOf(const PhysicsWorld& world, int layer_mask, QueryTriggerInteraction triggers);

// Infinite distances become the distance to the far side of everything in
// the world, so that Bullet works with finite rays.
float ReachOf(PhysicsWorld& world, Vector3 origin, float max_distance);

bool RayNearest(PhysicsWorld& world, Vector3 origin, Vector3 direction, float max_distance,
                const QueryFilter& filter, RaycastHit* hit);
std::vector<RaycastHit> RayAll(PhysicsWorld& world, Vector3 origin, Vector3 direction, float max_distance,
                               const QueryFilter& filter);

// Colliders the shape touches or overlaps at `pose`, each once, into `found`
// (cleared first).
void FindOverlaps(PhysicsWorld& world, const btConvexShape& shape, const btTransform& pose,
                  const QueryFilter& filter, std::vector<const ColliderRecord*>& found);
// The same, looking only at `near`: the Bullet objects whose broadphase
// bounds meet the shape's.
void TestOverlaps(PhysicsWorld& world, const btConvexShape& shape, const btTransform& pose,
                  const QueryFilter& filter, std::span<const btCollisionObject* const> near,
                  std::vector<const ColliderRecord*>& found);

// RayAll's first hit (ties go to the collider created first) for the ray of
// `length` (not infinite) along the unit direction. `next` hands over the
// objects whose broadphase bounds the ray crosses, told how far the best hit
// so far lies (infinite before one), and null once no other can be nearer.
bool RayFirstOfAll(Vector3 origin, Vector3 unit_direction, float length, const QueryFilter& filter,
                   FunctionRef<const btCollisionObject*(btScalar best)> next, RaycastHit* hit);

struct Sweep {
  const btConvexShape* shape = nullptr;
  btTransform start;
  Vector3 direction;  // unit, or zero
  float distance = 0.0f;
  QueryFilter filter;
};

// Colliders overlapping at the start come first (distance 0, normal against
// the direction, zero point), then the ones the sweep meets; at most
// results.size(), each collider once.
int SweepAll(PhysicsWorld& world, const Sweep& sweep, std::span<RaycastHit> results);

enum class SweepStart {
  SkipOverlapping,  // colliders overlapping at the start are not reported
  SkipReceding      // hits the shape moves away from (or along) are not reported
};
bool SweepNearest(PhysicsWorld& world, const Sweep& sweep, SweepStart start, RaycastHit* hit);

}  // namespace engine
