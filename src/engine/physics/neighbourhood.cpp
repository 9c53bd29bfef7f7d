// The colliders near one place, found in the broadphase once for many
// queries. Each query looks at the gathered objects as Bullet's own walk of
// the broadphase tree would (the same bounds, the same tests on them), so the
// answers are those of the world-wide queries.
#include "platform/physics_neighbourhood.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/broadphase_catalog.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"

namespace engine {

// Where the coming rays are aimed: from one origin, one length long, within
// a cone round a unit axis, past one hierarchy.
struct Aim {
  btVector3 origin{0, 0, 0};
  btScalar length = 0;
  btVector3 axis{0, 0, 0};
  btScalar ray_cos = 2;  // a ray this close to the axis is inside
  // The cone what is kept must meet, a little wider (under a right angle):
  // its cosine squared, and the reciprocal of its sine.
  btScalar wide_cos2 = 0, wide_cosecant = 0;
  const Transform* pass_through = nullptr;
  bool set = false;
};

struct Nearby {
  PhysicsWorld* world = nullptr;
  std::uint64_t changes = 0;  // the world's when gathered
  std::uint64_t gatherings = 0;
  btDbvtVolume region;
  // The objects whose broadphase bounds meet the region; the sphere round
  // each rules most rays out at once.
  BroadphaseEntries near;
  // Those within a ray's length of its origin, nearest bounds first, the
  // same for every ray from there of that length: the distance of the
  // bounds, and the sphere around them seen from the origin (its offset,
  // that squared, its radius with slack).
  std::vector<std::size_t> within;
  std::vector<btScalar> within_distance, within_x, within_y, within_z, within_square, within_reach;
  std::vector<std::pair<btScalar, std::size_t>> by_distance;
  std::uint64_t within_gathering = 0;
  btVector3 within_origin{0, 0, 0};
  btScalar within_length = 0;
  bool within_aimed = false;  // only what rays inside the aim can meet
  std::uint64_t within_aims = 0;
  Aim aim;
  std::uint64_t aims = 0;
  std::vector<std::size_t> picked;  // one query's candidates, as gathered
  std::vector<const btCollisionObject*> testing;  // those the shape is tested against
  std::vector<const ColliderRecord*> found;
  std::vector<const ColliderRecord*> touching;  // one object's
};

namespace {

void GatherIn(PhysicsWorld& world, Nearby& nearby, const btVector3& lo, const btVector3& hi) {
  nearby.world = &world;
  nearby.changes = world.changes();
  ++nearby.gatherings;
  nearby.region = btDbvtVolume::FromMM(lo, hi);
  // As the broadphase's own test of a box picks them.
  const BroadphaseEntries& all = CatalogOf(world);
  nearby.near.Clear();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (Intersect(all.bounds[i], nearby.region)) nearby.near.Add(all, i);
  }
}

// Gathered in this world since its last change, and around the whole box.
bool Covers(const Nearby& nearby, const PhysicsWorld& world, const btVector3& lo, const btVector3& hi) {
  return nearby.world == &world && nearby.changes == world.changes() && nearby.region.Contain(btDbvtVolume::FromMM(lo, hi));
}

// A little more than rounding can move a bound by.
constexpr float kSlack = 1e-3f;
// Enough to cover the rounding of a sphere's distance from a ray's line.
constexpr float kCullSlack = 0.05f;

btScalar DistanceSquared(const btDbvtVolume& box, const btVector3& point) {
  btVector3 nearest = point;
  nearest.setMax(box.Mins());
  nearest.setMin(box.Maxs());
  return (nearest - point).length2();
}

// Whether a ray of the aim can meet the sphere `off` from its origin, of
// radius `r`, or a collider the rays pass through: all that lies within r
// of the cone lies in the same cone with its apex moved back r / sin(angle).
bool MeetsAim(const Aim& aim, const btVector3& off, btScalar r) {
  const btVector3 apart = off + aim.axis * (r * aim.wide_cosecant);
  const btScalar along = apart.dot(aim.axis);
  return along >= 0 && along * along >= aim.wide_cos2 * apart.length2();
}

bool PassedThrough(const Aim& aim, const ColliderRecord* record) {
  return record && record->transform->IsChildOf(*aim.pass_through);
}

void SeenFrom(Nearby& nearby, const btVector3& origin, btScalar length, bool aimed) {
  for (auto* list : {&nearby.within_distance, &nearby.within_x, &nearby.within_y, &nearby.within_z,
                     &nearby.within_square, &nearby.within_reach})
    list->clear();
  nearby.within.clear();
  nearby.by_distance.clear();
  const btScalar bound = length + kSlack;
  for (std::size_t i = 0; i < nearby.near.objects.size(); ++i) {
    const btScalar square = DistanceSquared(nearby.near.bounds[i], origin);
    if (square > bound * bound) continue;
    const btVector4& sphere = nearby.near.spheres[i];
    if (aimed && (!MeetsAim(nearby.aim, btVector3(sphere.x(), sphere.y(), sphere.z()) - origin, sphere.w() + kCullSlack) ||
                  PassedThrough(nearby.aim, nearby.near.records[i])))
      continue;
    nearby.by_distance.emplace_back(square, i);
  }
  std::sort(nearby.by_distance.begin(), nearby.by_distance.end());
  for (const auto& [square, i] : nearby.by_distance) {
    const btVector4& sphere = nearby.near.spheres[i];
    const btVector3 off = btVector3(sphere.x(), sphere.y(), sphere.z()) - origin;
    nearby.within.push_back(i);
    nearby.within_distance.push_back(std::sqrt(square));
    nearby.within_x.push_back(off.x());
    nearby.within_y.push_back(off.y());
    nearby.within_z.push_back(off.z());
    nearby.within_square.push_back(off.length2());
    nearby.within_reach.push_back(sphere.w() + kCullSlack);
  }
  nearby.within_gathering = nearby.gatherings;
  nearby.within_origin = origin;
  nearby.within_length = length;
  nearby.within_aimed = aimed;
  nearby.within_aims = nearby.aims;
}

// A sphere query's shape, place, filter and bounds; no world without one or
// for a negative radius.
struct SphereProbe {
  SphereProbe(Vector3 position, float radius, int layer_mask, QueryTriggerInteraction triggers)
      : world(ReadyWorld()), sphere(std::max(radius, 0.0f)),
        pose(btQuaternion::getIdentity(), ToBt(position)) {
    if (!world || radius < 0.0f) {
      world = nullptr;
      return;
    }
    filter = FilterOf(*world, layer_mask, triggers);
    btVector3 lo, hi;
    sphere.getAabb(pose, lo, hi);
    box = btDbvtVolume::FromMM(lo, hi);
    reach = sphere.getRadius() + kSlack;
  }
  // Whether the broadphase would hand entry `i` over for the sphere's bounds
  // and the filter may take it; those whose bounds the sphere cannot reach
  // are left out: they cannot touch it.
  bool MayTouch(const BroadphaseEntries& entries, std::size_t i) const {
    const btDbvtVolume& bounds = entries.bounds[i];
    if (!Intersect(bounds, box) || DistanceSquared(bounds, pose.getOrigin()) > reach * reach) return false;
    // As QueryFilter::MayAccept, from what was kept of the object.
    const ColliderRecord* record = entries.records[i];
    return record ? filter.Accepts(record) : entries.objects[i]->getCollisionShape()->isCompound();
  }
  // Into `picked`, the gathered objects it may touch, gathering again unless
  // what was gathered covers its bounds.
  void Pick(Nearby& nearby) const {
    if (!Covers(nearby, *world, box.Mins(), box.Maxs())) GatherIn(*world, nearby, box.Mins(), box.Maxs());
    nearby.picked.clear();
    for (std::size_t i = 0; i < nearby.near.size(); ++i) {
      if (MayTouch(nearby.near, i)) nearby.picked.push_back(i);
    }
  }
  void Test(std::span<const btCollisionObject* const> objects, std::vector<const ColliderRecord*>& found) const {
    TestOverlaps(*world, sphere, pose, filter, objects, found);
  }
  // Against the gathered objects `indices` names.
  void Test(Nearby& nearby, std::span<const std::size_t> indices, std::vector<const ColliderRecord*>& found) const {
    nearby.testing.clear();
    for (std::size_t i : indices) nearby.testing.push_back(nearby.near.objects[i]);
    Test(nearby.testing, found);
  }

  PhysicsWorld* world;
  btSphereShape sphere;
  btTransform pose;
  QueryFilter filter;
  btDbvtVolume box;
  btScalar reach = 0;
};

bool InCompound(const ColliderRecord& record) { return !record.trigger && record.owner && record.owner->compound; }

}  // namespace
}  // namespace engine

using engine::Nearby;
using engine::PhysicsWorld;

PhysicsNeighbourhood::PhysicsNeighbourhood() : nearby_(std::make_unique<Nearby>()) {}
PhysicsNeighbourhood::~PhysicsNeighbourhood() = default;

void PhysicsNeighbourhood::Gather(Vector3 centre, float reach) {
  PhysicsWorld* world = engine::ReadyWorld();
  if (!world) return;
  // A little more, so that a ray `reach` long is covered too.
  const btVector3 extent(1.0f, 1.0f, 1.0f);
  const btVector3 c = engine::ToBt(centre);
  const float r = std::max(reach, 0.0f) + engine::kSlack;
  engine::GatherIn(*world, *nearby_, c - extent * r, c + extent * r);
}

void PhysicsNeighbourhood::Aim(Vector3 origin, Vector3 axis, float halfAngle, float length,
                               const Transform& passThrough) {
  engine::Aim& aim = nearby_->aim;
  ++nearby_->aims;
  aim.set = false;
  const Vector3 unit = axis.normalized();
  // Rays are let in half a degree past the edge, and what they may meet is
  // kept a degree past it: far more than rounding moves either.
  constexpr double kPi = 3.14159265358979323846, kDegree = kPi / 180;
  const double half = static_cast<double>(halfAngle) * kDegree;
  const double wide = half + kDegree;
  if (unit == Vector3::zero() || !(length > 0.0f) || !(halfAngle >= 0.0f) || wide >= kPi / 2) return;
  aim.origin = engine::ToBt(origin);
  aim.length = length;
  aim.axis = engine::ToBt(unit).normalized();
  aim.ray_cos = static_cast<btScalar>(std::cos(half + 0.5 * kDegree));
  aim.wide_cos2 = static_cast<btScalar>(std::cos(wide) * std::cos(wide));
  aim.wide_cosecant = static_cast<btScalar>(1 / std::sin(wide));
  aim.pass_through = &passThrough;
  aim.set = true;
}

void PhysicsNeighbourhood::OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                                         int layerMask, QueryTriggerInteraction triggers) {
  Overlap(position, radius, results, nullptr, layerMask, triggers);
}

void PhysicsNeighbourhood::OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                                         FunctionRef<bool(const Collider&)> keep, int layerMask,
                                         QueryTriggerInteraction triggers) {
  Overlap(position, radius, results, &keep, layerMask, triggers);
}

void PhysicsNeighbourhood::Overlap(Vector3 position, float radius, std::vector<Collider*>& results,
                                   const FunctionRef<bool(const Collider&)>* keep, int layerMask,
                                   QueryTriggerInteraction triggers) {
  results.clear();
  Nearby& nearby = *nearby_;
  const engine::SphereProbe probe(position, radius, layerMask, triggers);
  if (!probe.world) return;
  probe.Pick(nearby);
  // An object of several colliders is asked about after the test, each collider of it that touches.
  if (keep) {
    std::erase_if(nearby.picked, [&](std::size_t i) {
      const engine::ColliderRecord* record = nearby.near.records[i];
      return record && !(*keep)(*record->collider);
    });
  }
  probe.Test(nearby, nearby.picked, nearby.found);
  std::sort(nearby.found.begin(), nearby.found.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
  for (const engine::ColliderRecord* record : nearby.found) {
    if (!keep || !engine::InCompound(*record) || (*keep)(*record->collider)) results.push_back(record->collider);
  }
}

void PhysicsNeighbourhood::OverlapSphereNewestFirst(Vector3 position, float radius,
                                                    FunctionRef<bool(Collider&)> visit, int layerMask,
                                                    QueryTriggerInteraction triggers) {
  Nearby& nearby = *nearby_;
  const engine::SphereProbe probe(position, radius, layerMask, triggers);
  if (!probe.world) return;
  // The whole world's listing, newest first: the visit seldom goes past a
  // few, so nothing is gathered for it. Objects of several colliders are
  // tested whole first; the others one at a time as far as the visit goes.
  const engine::BroadphaseEntries& all = engine::CatalogOf(*probe.world);
  nearby.testing.clear();
  for (std::size_t i = all.singles; i < all.size(); ++i) {
    if (probe.MayTouch(all, i)) nearby.testing.push_back(all.objects[i]);
  }
  probe.Test(nearby.testing, nearby.found);
  std::sort(nearby.found.begin(), nearby.found.end(),
            [](const engine::ColliderRecord* a, const engine::ColliderRecord* b) { return a->order > b->order; });
  auto whole = nearby.found.begin();
  for (std::size_t i = 0; i < all.singles; ++i) {
    if (!probe.MayTouch(all, i)) continue;
    for (; whole != nearby.found.end() && (*whole)->order > all.orders[i]; ++whole) {
      if (!visit(*(*whole)->collider)) return;
    }
    probe.Test({&all.objects[i], 1}, nearby.touching);
    if (!nearby.touching.empty() && !visit(*nearby.touching.front()->collider)) return;
  }
  for (; whole != nearby.found.end(); ++whole) {
    if (!visit(*(*whole)->collider)) return;
  }
}

bool PhysicsNeighbourhood::RaycastPast(Vector3 origin, Vector3 direction, const Transform& passThrough,
                                       RaycastHit& hit, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine::ReadyWorld();
  if (!world) return false;
  const Vector3 dir = direction.normalized();
  const float length = engine::ReachOf(*world, origin, maxDistance);
  if (dir == Vector3::zero() || !(length > 0.0f)) return false;
  const btVector3 from = engine::ToBt(origin), to = engine::ToBt(origin + dir * length);
  const btVector3 slack(engine::kSlack, engine::kSlack, engine::kSlack);
  Nearby& nearby = *nearby_;
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  lo -= slack;
  hi += slack;
  if (!engine::Covers(nearby, *world, lo, hi)) engine::GatherIn(*world, nearby, lo, hi);

  // The ray as Bullet's broadphase walk sets it up, and its test of bounds.
  btVector3 ray = to - from;
  ray.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    inverse[axis] = ray[axis] == 0.0f ? static_cast<btScalar>(BT_LARGE_FLOAT) : 1.0f / ray[axis];
    signs[axis] = inverse[axis] < 0.0f;
  }
  const btScalar lambda_max = ray.dot(to - from);
  const engine::Aim& aim = nearby.aim;
  const bool aimed = aim.set && aim.origin == from && aim.length == length && aim.pass_through == &passThrough &&
                     ray.dot(aim.axis) >= aim.ray_cos;
  if (nearby.within_gathering != nearby.gatherings || nearby.within_origin != from || nearby.within_length != length ||
      nearby.within_aimed != aimed || (aimed && nearby.within_aims != nearby.aims))
    engine::SeenFrom(nearby, from, length, aimed);
  // Nearest bounds first, up to the first beyond the best hit: bounds whose
  // sphere lies off the ray's line, behind it or beyond its end are not met;
  // the rest are tested as Bullet tests them.
  const btScalar *x = nearby.within_x.data(), *y = nearby.within_y.data(), *z = nearby.within_z.data();
  const btScalar *square = nearby.within_square.data(), *reach = nearby.within_reach.data();
  const btScalar rx = ray.x(), ry = ray.y(), rz = ray.z();
  std::size_t k = 0;
  const auto next = [&](btScalar best) -> const btCollisionObject* {
    for (; k < nearby.within.size() && !(nearby.within_distance[k] > best + engine::kSlack); ++k) {
      const btScalar along = x[k] * rx + y[k] * ry + z[k] * rz;
      const btScalar r = reach[k];
      if (along < -r || along > lambda_max + r || square[k] - along * along > r * r) continue;
      const std::size_t i = nearby.within[k];
      const btVector3 box[2] = {nearby.near.bounds[i].Mins(), nearby.near.bounds[i].Maxs()};
      btScalar tmin = 1.0f;
      if (!btRayAabb2(from, inverse, signs, box, tmin, 0.0f, lambda_max)) continue;
      ++k;
      return nearby.near.objects[i];
    }
    return nullptr;
  };
  engine::QueryFilter filter = engine::FilterOf(*world, layerMask, triggers);
  filter.pass_through = &passThrough;
  return engine::RayFirstOfAll(origin, dir, length, filter, next, &hit);
}
