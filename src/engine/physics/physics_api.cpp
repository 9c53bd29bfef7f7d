// The game's static physics functions, on the current physics world.
#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"
#include "platform/log.h"

using engine::FilterOf;
using engine::PhysicsWorld;

namespace {
// The sweep keeps a pointer to the shape, not a copy, so the shape must outlive it. The callers
// below hold the shape in a local variable until the query returns.
engine::Sweep SweepOf(const PhysicsWorld& world, const btConvexShape& shape, const btTransform& start,
                      Vector3 direction, float max_distance, int layer_mask,
                      QueryTriggerInteraction triggers) {
  engine::Sweep sweep;
  sweep.shape = &shape;
  sweep.start = start;
  // Normalizing keeps the distance in world units whatever the length of the direction: (0, 0, 5)
  // with a distance of 3 sweeps 3 units along z, not 15.
  sweep.direction = direction.normalized();
  sweep.distance = max_distance;
  sweep.filter = FilterOf(world, layer_mask, triggers);
  return sweep;
}

// Identity rotation is enough because the callers place only spheres with it, and a sphere looks
// the same however it is turned.
btTransform At(Vector3 position) { return btTransform(btQuaternion::getIdentity(), engine::ToBt(position)); }

// The colliders the sphere touches, in creation order, in the world's scratch list.
const std::vector<const engine::ColliderRecord*>& SortedOverlaps(PhysicsWorld& world, Vector3 position,
                                                                 float radius, int layer_mask,
                                                                 QueryTriggerInteraction triggers) {
  const btSphereShape sphere(radius);
  // The list belongs to the world and the next overlap query fills it again, so callers must copy
  // out what they need and not keep the reference.
  std::vector<const engine::ColliderRecord*>& found = world.overlapScratch();
  engine::FindOverlaps(world, sphere, At(position), FilterOf(world, layer_mask, triggers), found);
  // Sorting by creation order makes the result independent of the order in which the search came
  // upon the colliders.
  std::sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
  return found;
}
}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Without a world this answers with the same value a new PhysicsWorld starts from; the two must
  // be changed together.
  return world ? world->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::setGravity(Vector3 gravity) {
  // Without a world the value is dropped, and a world created later starts from its own default.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // True without a world, to match the initial setting of a new one.
  return !world || world->queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->setQueriesHitTriggers(hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  // The null test must stay on the left: FilterOf dereferences the world while the arguments are
  // built. The null last argument asks for a yes or no without hit details.
  return world && engine::RayNearest(*world, origin, direction, maxDistance,
                                     FilterOf(*world, layerMask, triggers), nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  // With no world the call returns before touching hit, so callers should read it only after a
  // true result.
  return world && engine::RayNearest(*world, origin, direction, maxDistance,
                                     FilterOf(*world, layerMask, triggers), &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  if (!world) return {};
  return engine::RayAll(*world, origin, direction, maxDistance, FilterOf(*world, layerMask, triggers));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  // A negative radius counts as a miss and leaves hit as it was; a radius of 0 passes.
  if (!world || radius < 0.0f) return false;
  const btSphereShape sphere(radius);
  const engine::Sweep sweep =
      SweepOf(*world, sphere, At(origin), direction, maxDistance, layerMask, triggers);
  return engine::SweepNearest(*world, sweep, engine::SweepStart::SkipOverlapping, &hit);
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  // An empty span ends here, before any sweep is made, since there would be nowhere to write a
  // hit.
  if (!world || radius < 0.0f || results.empty()) return 0;
  const btSphereShape sphere(radius);
  return engine::SweepAll(
      *world, SweepOf(*world, sphere, At(origin), direction, maxDistance, layerMask, triggers), results);
}

int Physics::CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                 std::span<RaycastHit> results, float maxDistance, int layerMask,
                                 QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  if (!world || radius < 0.0f || results.empty()) return 0;
  const Vector3 axis = point2 - point1;
  // Bullet's capsule height is the distance between the centres of the two end spheres, not the
  // full length. Points (0, 0, 0) and (0, 2, 0) with radius 0.5 give a height of 2 and a capsule 3
  // long.
  const btCapsuleShape capsule(radius, axis.magnitude());
  // btCapsuleShape always runs along y, so this turn lays it along the line from point1 to point2.
  const Quaternion turn = Quaternion::FromToRotation(Vector3::up(), axis);
  // The capsule's origin is its middle, hence the midpoint: (0, 0, 0) and (0, 2, 0) place it at
  // (0, 1, 0).
  return engine::SweepAll(*world,
                          SweepOf(*world, capsule, engine::ToBt((point1 + point2) * 0.5f, turn), direction,
                                  maxDistance, layerMask, triggers),
                          results);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  std::vector<Collider*> out;
  if (!world || radius < 0.0f) return out;
  const auto& found = SortedOverlaps(*world, position, radius, layerMask, triggers);
  // Copies the pointers into a list the caller owns, as the scratch list will be reused.
  for (const auto* record : found) out.push_back(record->collider);
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  if (!world || radius < 0.0f) return 0;
  const auto& found = SortedOverlaps(*world, position, radius, layerMask, triggers);
  // Extra colliders are cut off in creation order: with 5 found and room for 3, the first 3 are
  // written and 3 is returned. A full span may therefore mean that more were touched.
  const std::size_t count = std::min(found.size(), results.size());
  for (std::size_t i = 0; i < count; ++i) results[i] = found[i]->collider;
  return static_cast<int>(count);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // The world's own true or false is dropped here; when either collider is not in the world, the
  // logged warning is the only sign that nothing changed.
  if (PhysicsWorld* world = engine::ReadyWorld()) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Also false when either collider has no record in the world.
  return world && world->Ignored(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Checked before the world is looked up, so a bad layer is logged even when no world exists.
  // Both layers must pass: 3 and 32 changes nothing.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("IgnoreLayerCollision: layers run from 0 to 31, not " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // The world answers whether the layers collide, so the answer is turned round; without a world
  // no pair counts as ignored.
  return world && !world->LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
  // Lets code that has just moved objects pass the new placements on now instead of waiting for
  // the next step, which makes the same call.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}
