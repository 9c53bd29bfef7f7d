#pragma once
// Many queries about one small place in one frame (a sentry's sight rays and
// hearing sphere): the colliders near it are found in the broadphase once,
// and each query after that looks only at them, for as long as nothing in
// the physics world joins, leaves, moves or steps. The answers are exactly
// those of the Physics queries named below; a query reaching outside what
// was gathered gathers again around itself.
#include <memory>
#include <vector>

#include "platform/function_ref.h"
#include "platform/physics.h"

namespace engine {
struct Nearby;
}  // namespace engine

class Transform;

class PhysicsNeighbourhood {
 public:
  PhysicsNeighbourhood();
  ~PhysicsNeighbourhood();
  PhysicsNeighbourhood(const PhysicsNeighbourhood&) = delete;
  PhysicsNeighbourhood& operator=(const PhysicsNeighbourhood&) = delete;

  // Finds the colliders within `reach` of `centre` (along each axis), for
  // spheres and rays from there.
  void Gather(Vector3 centre, float reach);

  // Physics::OverlapSphere's colliders, into `results`.
  void OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                     int layerMask = Physics::AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Only those `keep` holds for. It is asked before the sphere is tested
  // against the collider, which spares that test, so it may also be asked
  // about colliders the sphere does not reach.
  void OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                     FunctionRef<bool(const Collider&)> keep, int layerMask = Physics::AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Physics::OverlapSphere's colliders from the last created back, each
  // handed to `visit` until it returns false; the rest are not tested. It
  // needs nothing gathered. `visit` must not change the physics world.
  void OverlapSphereNewestFirst(Vector3 position, float radius, FunctionRef<bool(Collider&)> visit,
                                int layerMask = Physics::AllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The rays to come from `origin`, `length` long and past `passThrough`,
  // lie within `halfAngle` degrees of `axis`: only what such rays can meet
  // is looked at for them. Another ray is answered all the same, at the full
  // cost. A half angle of 89 degrees or more is not narrowed.
  void Aim(Vector3 origin, Vector3 axis, float halfAngle, float length, const Transform& passThrough);

  // The first of Physics::RaycastAll's hits whose collider is neither on
  // `passThrough` nor under it.
  bool RaycastPast(Vector3 origin, Vector3 direction, const Transform& passThrough, RaycastHit& hit,
                   float maxDistance = Physics::kInfinity, int layerMask = Physics::DefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

 private:
  void Overlap(Vector3 position, float radius, std::vector<Collider*>& results,
               const FunctionRef<bool(const Collider&)>* keep, int layerMask, QueryTriggerInteraction triggers);

  std::unique_ptr<engine::Nearby> nearby_;
};
