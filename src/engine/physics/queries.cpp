/*
 * Answers ray, sweep and overlap queries against the Bullet world. An object is screened twice:
 * MayAccept judges the whole Bullet object before any shape test, and Accepts judges the collider
 * record once it is known which one was met. Separate boxes, spheres and capsules are answered in
 * closed form where possible, other convex pairs by GJK distance, and the rest by Bullet. Hits are
 * kept as fractions of the path and turned into distances by its length, which ReachOf makes
 * finite. Overlap and sweep queries borrow scratch lists from the world, so one must not start
 * inside another that still reads them.
 */
#include "engine/physics/queries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_queries.h"

namespace engine {

namespace {
// A compound reports which child it was through the shape info.
const ColliderRecord* HitRecord(const btCollisionObject* object,
                                const btCollisionWorld::LocalShapeInfo* info) {
  // Without shape info no child was named, and -1 is passed on to say so.
  return RecordOf(object, info ? info->m_triangleIndex : -1);
}

// A normal given in the object's own space is turned by its rotation only, as a direction has no
// position. A zero normal goes back unchanged, since normalizing it would divide by zero.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool in_world) {
  const btVector3 n = in_world ? normal : object->getWorldTransform().getBasis() * normal;
  return n.length2() > 0 ? n.normalized() : n;
}

bool Contains(const std::vector<const ColliderRecord*>& list, const ColliderRecord* record) {
  return std::find(list.begin(), list.end(), record) != list.end();
}

// Whether a ray from `origin` along `direction` starts inside the collider:
// a point just behind the origin is in it too (an origin on the surface,
// pointing in, has the point behind it outside and does hit).
bool StartsInside(const Collider& collider, Vector3 origin, Vector3 direction) {
  // A mesh is treated as a surface without an inside, so no start counts as within it.
  if (ShapeOf(collider).kind == ColliderShape::Kind::Mesh) return false;
  // The direction must be of unit length for this step to be 1 mm. For a sphere of radius 1 and an
  // origin on its surface pointing in, the point behind is 0.001 outside: squared that is 1e-6,
  // far above 1e-12, so the ray may hit.
  const Vector3 behind = origin - direction * 1e-3f;
  return (collider.ClosestPoint(behind) - behind).sqrMagnitude() < 1e-12f;
}

enum class Keep {
  Nearest,       // the first found of the nearest
  All,           // each collider's nearest
  FirstCreated   // the nearest, ties to the collider created first (RayAll's first)
};

// Collects what one ray meets, both from the closed forms and from Bullet's callbacks, through the
// same Take. The direction must be a unit vector and the length positive, since the length divides
// the start tolerance: over 10 metres, 1e-4 metres becomes a fraction of 1e-5.
struct RayHits : btCollisionWorld::RayResultCallback {
  RayHits(const QueryFilter& filter, Keep keep, Vector3 origin, Vector3 direction, float length,
          const btVector3& from, const btVector3& to)
      : filter_(filter), keep_(keep), origin_(origin), direction_(direction),
        start_fraction_(kStartInside / length), from_(from), to_(to) {
    // Triangles of a mesh facing away from the ray are ignored, and convex shapes are tested by
    // Bullet's GJK cast in place of its default one.
    m_flags =
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // A box, sphere or capsule of its own is answered here in closed form, so
  // Bullet's iterative test is spared; the rest go on to Bullet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter_.MayAccept(object)) return false;
    const ColliderRecord* record = SimpleRecordOf(&object);
    // An object without a simple record, such as a compound, goes to Bullet, and addSingleResult
    // learns which child was met.
    if (!record) return true;
    PrimitiveRayHit hit;
    switch (RayPrimitive(*object.getCollisionShape(), object.getWorldTransform(), from_, to_, hit)) {
      case RayAnswer::AskBullet:
        return true;
      case RayAnswer::Hit:
        // Bullet asks through a const callback; the hit is this query's own state.
        if (filter_.Accepts(record)) const_cast<RayHits*>(this)->Take(record, &object, hit.fraction, hit.normal);
        // The hit has been taken already, so Bullet must not test the object a second time.
        return false;
      case RayAnswer::Miss:
        return false;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool in_world) override {
    const ColliderRecord* record = HitRecord(result.m_collisionObject, result.m_localShapeInfo);
    // Handing back the current fraction refuses the hit without shortening the ray, so colliders
    // behind a rejected one can still be found.
    if (!filter_.Accepts(record)) return m_closestHitFraction;
    // The convex cast meets a shape the ray starts in at once, for some
    // directions; a ray never sees what it starts inside.
    if (result.m_hitFraction <= start_fraction_ && StartsInside(*record->collider, origin_, direction_))
      return m_closestHitFraction;
    Take(record, result.m_collisionObject, result.m_hitFraction,
         WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, in_world));
    return m_closestHitFraction;
  }

  // Applies the keep rule to one accepted hit. For Nearest and FirstCreated it also lowers
  // m_closestHitFraction, which lets Bullet drop what lies farther. For All that stays put, so
  // farther colliders are still reported.
  void Take(const ColliderRecord* record, const btCollisionObject* object, float fraction, const btVector3& normal) {
    const Found found{record, fraction, normal};
    if (keep_ == Keep::Nearest) {
      // An equal fraction is refused too, which is what leaves the first found in place.
      if (fraction >= m_closestHitFraction) return;
      m_closestHitFraction = fraction;
      m_collisionObject = object;
      best = found;
      return;
    }
    if (keep_ == Keep::FirstCreated) {
      // With a hit at 0.5 and order 7 kept, another at 0.5 with order 3 replaces it, while one
      // with order 9, or at 0.6, is dropped.
      if (best.record && (fraction > best.fraction || (fraction == best.fraction && record->order >= best.record->order)))
        return;
      // Bullet reports only what is nearer than this: a tie must still come in.
      m_closestHitFraction = std::nextafter(fraction, 2.0f);
      m_collisionObject = object;
      best = found;
      return;
    }
    // One collider can be reported several times, for instance by several triangles of a mesh, so
    // its entry is looked up and replaced if the new hit is nearer.
    auto same = std::find_if(all.begin(), all.end(), [&](const Found& f) { return f.record == record; });
    if (same == all.end())
      all.push_back(found);
    else if (found.fraction < same->fraction)
      *same = found;
  }

  struct Found {
    const ColliderRecord* record;
    float fraction;
    btVector3 normal;
  };
  static constexpr float kStartInside = 1e-4f;  // metres
  const QueryFilter& filter_;
  Keep keep_;
  Vector3 origin_, direction_;
  float start_fraction_;
  btVector3 from_, to_;
  // A null record means nothing was hit. The other values have no meaning until it is set.
  Found best{nullptr, 1.0f, btVector3(0, 0, 0)};
  std::vector<Found> all;
};

// Every accepted collider a sweep meets, kept nearest per collider.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
  // The first entries of results are already filled with the colliders the sweep starts in.
  // Counting goes on from there, so new hits are added behind them.
  SweepHits(const Sweep& sweep, const std::vector<const ColliderRecord*>& skip, std::span<RaycastHit> results,
            int first, float length)
      : count(first), sweep_(sweep), skip_(skip), results_(results), length_(length) {}

  // What it starts in is known already: no need to sweep against it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A compound has no simple record to find in the list, so its children are checked one by one
    // in addSingleResult.
    return sweep_.filter.MayAccept(object) && !Contains(skip_, SimpleRecordOf(&object));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool in_world) override {
    const ColliderRecord* record = HitRecord(result.m_hitCollisionObject, result.m_localShapeInfo);
    if (!sweep_.filter.Accepts(record) || Contains(skip_, record)) return m_closestHitFraction;
    // The fraction becomes a distance here because RaycastHit carries distances, and the
    // comparison below is made between those.
    const RaycastHit hit(record->collider, FromBt(result.m_hitPointLocal),
                         FromBt(WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, in_world)),
                         result.m_hitFraction * length_);
    for (int i = 0; i < count; ++i) {
      RaycastHit& kept = results_[static_cast<std::size_t>(i)];
      if (kept.collider() != record->collider) continue;
      if (hit.distance() < kept.distance()) kept = hit;
      return m_closestHitFraction;
    }
    // When the span is full a new collider is dropped, though a nearer hit on one already kept
    // still replaces it. Entries stand in the order Bullet reports them, not by distance.
    if (count < static_cast<int>(results_.size())) results_[static_cast<std::size_t>(count++)] = hit;
    return m_closestHitFraction;
  }

  int count;

 private:
  const Sweep& sweep_;
  const std::vector<const ColliderRecord*>& skip_;
  std::span<RaycastHit> results_;
  float length_;
};

// Finds the first collider in the way of a sweep. With a skip list, colliders on the list are
// ignored altogether. With a null list, a surface is judged by its normal, so a shape resting
// against a wall can still slide along it or move away.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
  NearestSweep(const Sweep& sweep, const std::vector<const ColliderRecord*>* skip)
      : sweep_(sweep), skip_(skip), motion_(ToBt(sweep.direction)) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return sweep_.filter.MayAccept(object) && !(skip_ && Contains(*skip_, SimpleRecordOf(&object)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool in_world) override {
    const ColliderRecord* record = HitRecord(result.m_hitCollisionObject, result.m_localShapeInfo);
    // The fraction is checked here as well, so a hit no nearer than the kept one cannot replace
    // it, whatever order Bullet reports them in.
    if (!sweep_.filter.Accepts(record) || result.m_hitFraction >= m_closestHitFraction)
      return m_closestHitFraction;
    if (skip_ && Contains(*skip_, record)) return m_closestHitFraction;
    // Moving down onto a floor gives a dot product of -1, which stops the sweep. Moving along the
    // floor gives 0, which does not. The limit just below zero absorbs rounding.
    const btVector3 normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, in_world);
    // Without a list to skip, surfaces it leaves or slides along do not stop it.
    if (!skip_ && normal.dot(motion_) >= -1e-4f) return m_closestHitFraction;
    // This is lowered only after all the checks: a refused surface must not hide a valid one
    // farther on.
    m_closestHitFraction = result.m_hitFraction;
    found = record;
    point = result.m_hitPointLocal;
    found_normal = normal;
    return m_closestHitFraction;
  }

  const ColliderRecord* found = nullptr;
  btVector3 point, found_normal;

 private:
  const Sweep& sweep_;
  const std::vector<const ColliderRecord*>* skip_;
  btVector3 motion_;
};

// Gathers the colliders that Bullet's contact test finds touching the probe. It appends to a list
// that may already hold results from the faster tests, and takes each collider once however many
// contact points it gives.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& probe, const QueryFilter& filter,
           std::vector<const ColliderRecord*>& found)
      : probe_(probe), filter_(filter), found_(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points of shapes that are close but still apart. Their distance is
    // positive, while zero or less means they touch.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the probe as either of the two objects, so the side is settled first, and
    // the child index must come from the same side as the other object.
    const bool first_is_probe = w0->getCollisionObject() == &probe_;
    const btCollisionObject* other = (first_is_probe ? w1 : w0)->getCollisionObject();
    const ColliderRecord* record = RecordOf(other, first_is_probe ? index1 : index0);
    if (filter_.Accepts(record) && !Contains(found_, record)) found_.push_back(record);
    return 0;
  }

 private:
  const btCollisionObject& probe_;
  const QueryFilter& filter_;
  std::vector<const ColliderRecord*>& found_;
};

// The Bullet objects whose bounds meet the box.
struct BoundsMeet : btBroadphaseAabbCallback {
  BoundsMeet(const QueryFilter& filter, std::vector<const btCollisionObject*>& found)
      : filter_(filter), found_(found) {}
  // Returning true asks for the walk to go on to the next object. The shapes are not tested here,
  // so what is found are candidates.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter_.MayAccept(*object)) found_.push_back(object);
    return true;
  }

 private:
  const QueryFilter& filter_;
  std::vector<const btCollisionObject*>& found_;
};

// Whether two convex shapes touch, from the distance between their cores
// (the shapes without their margins) alone: no penetration depth is worked
// out, which for a shape deep inside the other is most of the cost. Empty
// when GJK cannot tell.
std::optional<bool> ConvexTouch(const btConvexShape& a, const btTransform& at_a, const btConvexShape& b,
                                const btTransform& at_b) {
  btGjkEpaSolver2::sResults result;
  // Distance succeeds when the cores are apart. With margins of 0.04 each, cores 0.07 apart touch,
  // as 0.07 is within 0.08. The vector between the origins is a first guess for the search
  // direction.
  if (btGjkEpaSolver2::Distance(&a, at_a, &b, at_b, at_b.getOrigin() - at_a.getOrigin(), result))
    return result.distance <= a.getMarginNonVirtual() + b.getMarginNonVirtual();
  // Overlapping cores touch whatever their margins. Any other status means GJK failed, and the
  // caller must ask Bullet.
  if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return std::nullopt;
}

// The rotation is kept, so a sweep shifts its shape without turning it. The direction must be a
// unit vector for the distance to hold.
btTransform Moved(const btTransform& start, Vector3 direction, float distance) {
  btTransform end = start;
  end.setOrigin(start.getOrigin() + ToBt(direction) * distance);
  return end;
}
}  // namespace

// Gives null when there is no current world, which callers must check. Pending registrations are
// settled first so that a query sees them. Moves of objects already registered are the work of
// SyncTransforms, which is not called here.
PhysicsWorld* ReadyWorld() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world) world->SyncRegistrations();
  return world;
}

QueryFilter FilterOf(const PhysicsWorld& world, int layer_mask, QueryTriggerInteraction triggers) {
  QueryFilter filter;
  filter.layer_mask = layer_mask;
  // The world's setting counts only for UseGlobal. Collide overrides it, and any other value
  // leaves triggers out.
  filter.hit_triggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers());
  return filter;
}

// Gives a finite length for a query, as an infinite end point could not be computed with. A finite
// distance comes back unchanged, even when zero or negative, so callers check the result.
float ReachOf(PhysicsWorld& world, Vector3 origin, float max_distance) {
  if (std::isfinite(max_distance)) return max_distance;
  btVector3 lo, hi;
  world.bullet().getBroadphase()->getBroadphaseAabb(lo, hi);
  float far = 0.0f;
  // The three bits of the counter pick the low or high side of each axis: corner 5 is high x, low
  // y, high z. The farthest corner bounds the distance to anything in the box.
  for (int corner = 0; corner < 8; ++corner) {
    const btVector3 c(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(),
                      corner & 4 ? hi.z() : lo.z());
    far = std::max(far, (c - ToBt(origin)).length());
  }
  // For a box from -10 to 10 on each axis and an origin at its middle, the corners are 17.3 away
  // and the reach is 18.3. The extra metre keeps the far end outside the box.
  return far + 1.0f;
}

bool RayNearest(PhysicsWorld& world, Vector3 origin, Vector3 direction, float max_distance,
                const QueryFilter& filter, RaycastHit* hit) {
  const Vector3 dir = direction.normalized();
  const float length = ReachOf(world, origin, max_distance);
  // A zero direction gives no ray. The length test is written as a negation so that NaN is refused
  // too.
  if (dir == Vector3::zero() || !(length > 0.0f)) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayHits hits(filter, Keep::Nearest, origin, dir, length, from, to);
  world.bullet().rayTest(from, to, hits);
  if (!hits.best.record) return false;
  // A null hit is allowed, for callers that just want a yes or no.
  if (hit) {
    *hit = RaycastHit(hits.best.record->collider, FromBt(from.lerp(to, hits.best.fraction)),
                      FromBt(hits.best.normal), hits.best.fraction * length);
  }
  return true;
}

std::vector<RaycastHit> RayAll(PhysicsWorld& world, Vector3 origin, Vector3 direction, float max_distance,
                               const QueryFilter& filter) {
  std::vector<RaycastHit> out;
  const Vector3 dir = direction.normalized();
  const float length = ReachOf(world, origin, max_distance);
  if (dir == Vector3::zero() || !(length > 0.0f)) return out;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayHits hits(filter, Keep::All, origin, dir, length, from, to);
  world.bullet().rayTest(from, to, hits);
  // Hits were gathered in the order of Bullet's walk. Sorting puts them by distance, and equal
  // fractions by creation, so the order does not depend on the walk.
  std::sort(hits.all.begin(), hits.all.end(), [](const RayHits::Found& a, const RayHits::Found& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.record->order < b.record->order;
  });
  for (const RayHits::Found& f : hits.all) {
    out.emplace_back(f.record->collider, FromBt(from.lerp(to, f.fraction)), FromBt(f.normal),
                     f.fraction * length);
  }
  return out;
}

// Gives the hit RayAll would put first, over objects the caller supplies one at a time. The length
// must be finite and positive and the direction a unit vector, as neither is checked here. A null
// from next ends the search.
bool RayFirstOfAll(Vector3 origin, Vector3 unit_direction, float length, const QueryFilter& filter,
                   FunctionRef<const btCollisionObject*(btScalar best)> next, RaycastHit* hit) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit_direction * length);
  RayHits hits(filter, Keep::FirstCreated, origin, unit_direction, length, from, to);
  const btTransform from_pose(btMatrix3x3::getIdentity(), from), to_pose(btMatrix3x3::getIdentity(), to);
  // As Bullet's own ray walk does for each object its bounds let through.
  const auto best = [&] { return hits.best.record ? hits.best.fraction * length : SIMD_INFINITY; };
  // The caller gets the best distance so far, infinite before the first hit, and may leave out
  // what lies beyond it. Objects at that same distance must still come, or a tie could go to the
  // wrong collider.
  while (const btCollisionObject* object = next(best())) {
    // This call does more than filter: a closed-form hit is taken inside it and false comes back,
    // so just the undecided objects go on to Bullet. The object must have a broadphase handle,
    // which is dereferenced there.
    if (!hits.needsCollision(const_cast<btBroadphaseProxy*>(object->getBroadphaseHandle()))) continue;
    btCollisionWorld::rayTestSingle(from_pose, to_pose, const_cast<btCollisionObject*>(object),
                                    object->getCollisionShape(), object->getWorldTransform(), hits);
  }
  if (!hits.best.record) return false;
  if (hit) {
    *hit = RaycastHit(hits.best.record->collider, FromBt(from.lerp(to, hits.best.fraction)),
                      FromBt(hits.best.normal), hits.best.fraction * length);
  }
  return true;
}

void FindOverlaps(PhysicsWorld& world, const btConvexShape& shape, const btTransform& pose,
                  const QueryFilter& filter, std::vector<const ColliderRecord*>& found) {
  btVector3 lo, hi;
  shape.getAabb(pose, lo, hi);
  // The candidates live in the world's scratch list to spare an allocation per query. It is
  // cleared here because it still holds the last query's objects.
  std::vector<const btCollisionObject*>& near = world.candidateScratch();
  near.clear();
  BoundsMeet meet(filter, near);
  world.bullet().getBroadphase()->aabbTest(lo, hi, meet);
  TestOverlaps(world, shape, pose, filter, near, found);
}

void TestOverlaps(PhysicsWorld& world, const btConvexShape& shape, const btTransform& pose,
                  const QueryFilter& filter, std::span<const btCollisionObject* const> near,
                  std::vector<const ColliderRecord*>& found) {
  // Earlier contents are dropped, so the caller may pass a reused list.
  found.clear();
  btCollisionObject probe;
  // The probe is not added to the world. It lends the shape and pose the form contactPairTest
  // needs, and the shape must outlive the call.
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  Overlaps overlaps(probe, filter, found);
  const auto* probe_sphere =
      shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? static_cast<const btSphereShape*>(&shape) : nullptr;
  for (const btCollisionObject* object : near) {
    const btCollisionShape* other = object->getCollisionShape();
    const ColliderRecord* record = SimpleRecordOf(object);
    if (probe_sphere && record) {
      // An empty answer means the shape is not a box, sphere or capsule, and the object falls
      // through to the tests below.
      if (const std::optional<bool> touch =
              SphereTouches(*other, object->getWorldTransform(), pose.getOrigin(), probe_sphere->getRadius())) {
        // An object of its own has one proxy: it cannot be in the list yet.
        if (*touch && filter.Accepts(record)) found.push_back(record);
        continue;
      }
    }
    // A simple record is required as well, since without one a touch could not be credited to a
    // collider here.
    if (other->isConvex() && record) {
      const std::optional<bool> touch =
          ConvexTouch(shape, pose, *static_cast<const btConvexShape*>(other), object->getWorldTransform());
      // Both a touch and a clear miss settle the object. Only an empty answer goes on to the
      // contact test.
      if (touch) {
        if (*touch && filter.Accepts(record) && !Contains(found, record)) found.push_back(record);
        continue;
      }
    }
    // Compounds, meshes, and what GJK cannot decide: Bullet's own contact test.
    world.bullet().contactPairTest(&probe, const_cast<btCollisionObject*>(object), overlaps);
  }
}

// Returns how many results were written, at most the size of the span. Colliders the shape starts
// in come first, with distance 0, a zero point and a normal against the motion, since no first
// point of contact exists for them.
int SweepAll(PhysicsWorld& world, const Sweep& sweep, std::span<RaycastHit> results) {
  // This list has to stay untouched until the sweep ends, because SweepHits reads it as its skip
  // list.
  std::vector<const ColliderRecord*>& overlapping = world.overlapScratch();
  FindOverlaps(world, *sweep.shape, sweep.start, sweep.filter, overlapping);
  int count = 0;
  for (const ColliderRecord* record : overlapping) {
    if (count == static_cast<int>(results.size())) break;
    results[static_cast<std::size_t>(count++)] =
        RaycastHit(record->collider, Vector3::zero(), -sweep.direction, 0.0f);
  }
  const float length = ReachOf(world, FromBt(sweep.start.getOrigin()), sweep.distance);
  // Without a direction or a length there is nothing to sweep, but the overlaps already written
  // still count.
  if (sweep.direction == Vector3::zero() || !(length > 0.0f)) return count;
  SweepHits hits(sweep, overlapping, results, count, length);
  world.bullet().convexSweepTest(sweep.shape, sweep.start, Moved(sweep.start, sweep.direction, length), hits);
  return hits.count;
}

bool SweepNearest(PhysicsWorld& world, const Sweep& sweep, SweepStart start, RaycastHit* hit) {
  const float length = ReachOf(world, FromBt(sweep.start.getOrigin()), sweep.distance);
  if (sweep.direction == Vector3::zero() || !(length > 0.0f)) return false;
  std::vector<const ColliderRecord*>* skip = nullptr;
  // Only this mode pays for an overlap query. In the other mode skip stays null, and NearestSweep
  // judges surfaces by their normals instead.
  if (start == SweepStart::SkipOverlapping) {
    skip = &world.overlapScratch();
    FindOverlaps(world, *sweep.shape, sweep.start, sweep.filter, *skip);
  }
  NearestSweep nearest(sweep, skip);
  world.bullet().convexSweepTest(sweep.shape, sweep.start, Moved(sweep.start, sweep.direction, length),
                                 nearest);
  // If nothing is found, hit is left as the caller passed it.
  if (!nearest.found) return false;
  if (hit) {
    *hit = RaycastHit(nearest.found->collider, FromBt(nearest.point), FromBt(nearest.found_normal),
                      nearest.m_closestHitFraction * length);
  }
  return true;
}

}  // namespace engine
