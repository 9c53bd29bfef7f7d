#include "engine/physics/primitive_queries.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A ray from this deep inside a shape never sees it: Bullet meets it at the
// start, or not at all, and a ray never sees what it starts inside. Nearer
// the surface the answer is Bullet's.
constexpr btScalar kDeepInside = 0.01f;

// Miss when `from`, `distance` from the core, is deep inside a shape grown by
// `margin`; AskBullet when near its surface; empty when outside it.
std::optional<RayAnswer> StartAnswer(btScalar distance2, btScalar margin) {
  const btScalar deep = margin - kDeepInside;
  if (deep > 0 && distance2 < deep * deep) return RayAnswer::Miss;
  if (distance2 <= margin * margin) return RayAnswer::AskBullet;
  return std::nullopt;
}

// A capsule's core segment in its own frame, from -half to +half on `axis`.
struct Segment {
  int axis;
  btScalar half;
};

btVector3 ClosestOnBox(const btVector3& half, const btVector3& p) {
  return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
          std::clamp(p.z(), -half.z(), half.z())};
}

btVector3 ClosestOnSegment(const Segment& s, const btVector3& p) {
  btVector3 q(0, 0, 0);
  q[s.axis] = std::clamp(p[s.axis], -s.half, s.half);
  return q;
}

// The first t in [0, 1] at which from + t * d is `radius` from `center`;
// negative when never (the start is outside the sphere).
btScalar RaySphere(const btVector3& from, const btVector3& d, const btVector3& center, btScalar radius) {
  const btVector3 m = from - center;
  const btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - radius * radius;
  const btScalar disc = b * b - a * c;
  if (a <= 0 || disc < 0) return -1;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1 ? t : -1;
}

RayAnswer RayCapsule(const Segment& s, btScalar radius, const btVector3& from, const btVector3& d,
                     PrimitiveRayHit& hit) {
  if (const auto start = StartAnswer((from - ClosestOnSegment(s, from)).length2(), radius)) return *start;
  btScalar best = -1;
  // The side: the ray against the infinite cylinder, kept where it meets the segment's span.
  const int u = (s.axis + 1) % 3, v = (s.axis + 2) % 3;
  const btScalar a = d[u] * d[u] + d[v] * d[v], b = from[u] * d[u] + from[v] * d[v],
                 c = from[u] * from[u] + from[v] * from[v] - radius * radius;
  const btScalar disc = b * b - a * c;
  if (a > 0 && disc >= 0) {
    const btScalar t = (-b - std::sqrt(disc)) / a;
    const btScalar along = from[s.axis] + t * d[s.axis];
    if (t >= 0 && t <= 1 && along >= -s.half && along <= s.half) best = t;
  }
  for (btScalar end : {-s.half, s.half}) {
    btVector3 center(0, 0, 0);
    center[s.axis] = end;
    const btScalar t = RaySphere(from, d, center, radius);
    if (t >= 0 && (best < 0 || t < best)) best = t;
  }
  if (best < 0) return RayAnswer::Miss;
  const btVector3 point = from + d * best;
  hit.fraction = best;
  hit.normal = (point - ClosestOnSegment(s, point)).normalized();
  return RayAnswer::Hit;
}

RayAnswer RayRoundedBox(const btVector3& core, btScalar margin, const btVector3& from, const btVector3& d,
                        PrimitiveRayHit& hit) {
  if (const auto start = StartAnswer((from - ClosestOnBox(core, from)).length2(), margin)) return *start;
  const btVector3 grown = core + btVector3(margin, margin, margin);
  btScalar enter = 0, leave = 1;
  int enter_axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(from[i]) > grown[i] && d[i] == 0) return RayAnswer::Miss;
    if (d[i] == 0) continue;
    btScalar t0 = (-grown[i] - from[i]) / d[i], t1 = (grown[i] - from[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enter_axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return RayAnswer::Miss;
  }
  if (enter_axis < 0) return RayAnswer::AskBullet;  // starts inside the grown bounds
  const btVector3 point = from + d * enter;
  for (int i = 0; i < 3; ++i) {
    if (i != enter_axis && std::abs(point[i]) > core[i]) return RayAnswer::AskBullet;
  }
  hit.fraction = enter;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[enter_axis] = point[enter_axis] > 0 ? 1 : -1;
  return RayAnswer::Hit;
}

Segment SegmentOf(const btCapsuleShape& capsule) { return {capsule.getUpAxis(), capsule.getHalfHeight()}; }
}  // namespace

std::optional<bool> SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                                  btScalar radius) {
  const btVector3 local = pose.invXform(center);
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return local.length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      const btScalar reach = radius + box.getMargin();
      return (local - ClosestOnBox(box.getHalfExtentsWithoutMargin(), local)).length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar reach = radius + capsule.getRadius();
      return (local - ClosestOnSegment(SegmentOf(capsule), local)).length2() <= reach * reach;
    }
    default:
      return std::nullopt;
  }
}

RayAnswer RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                       const btVector3& to, PrimitiveRayHit& hit) {
  const btVector3 local_from = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - local_from;
  RayAnswer answer = RayAnswer::AskBullet;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
      if (const auto start = StartAnswer(local_from.length2(), radius)) return *start;
      const btScalar t = RaySphere(local_from, d, btVector3(0, 0, 0), radius);
      if (t < 0) return RayAnswer::Miss;
      hit.fraction = t;
      hit.normal = (local_from + d * t).normalized();
      answer = RayAnswer::Hit;
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      answer = RayRoundedBox(box.getHalfExtentsWithoutMargin(), box.getMargin(), local_from, d, hit);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      answer = RayCapsule(SegmentOf(capsule), capsule.getRadius(), local_from, d, hit);
      break;
    }
    default:
      return RayAnswer::AskBullet;
  }
  if (answer == RayAnswer::Hit) hit.normal = pose.getBasis() * hit.normal;
  return answer;
}

}  // namespace engine
