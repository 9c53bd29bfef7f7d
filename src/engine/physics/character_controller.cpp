// A capsule moved by sweep and slide: up by the step height, across with up
// to four slides along what it meets, then down again by what it rose, so
// that it climbs steps and never falls by itself. Coming down on an edge too
// steep to stand on means the step was too high: the move is made again
// without the lift.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"
#include "platform/time.h"
#include "platform/transform.h"

using engine::PhysicsWorld;

namespace {
constexpr int kSlides = 4;

class CapsuleMover {
 public:
  CapsuleMover(PhysicsWorld& world, const CharacterController& controller, const engine::ScaledShape& shape)
      : world_(world),
        capsule_(shape.radius, 2.0f * shape.half_segment),
        skin_(std::max(controller.skinWidth, 0.0f)),
        offset_(shape.center) {
    sweep_.shape = &capsule_;
    sweep_.filter.hit_triggers = false;
    sweep_.filter.self = controller.engineState().record;
    sweep_.filter.rules = &world.rules();
  }

  // How far the capsule at `origin` can go along `direction`, up to
  // `distance`, keeping the skin between it and the surface it meets; and
  // whether it met one within `reach` (a probe may look further than it
  // moves, so that ground just below still counts).
  struct Result {
    float travel;
    bool hit;
    Vector3 normal;
  };
  Result Probe(Vector3 origin, Vector3 direction, float distance, float reach) {
    sweep_.start = btTransform(btQuaternion::getIdentity(), engine::ToBt(origin + offset_));
    sweep_.direction = direction;
    sweep_.distance = reach + kSkinReach * skin_;
    RaycastHit hit;
    if (!engine::SweepNearest(world_, sweep_, engine::SweepStart::SkipReceding, &hit))
      return {distance, false, {}};
    // The skin is kept across the surface, not along the way there.
    const float facing = std::max(-Vector3::Dot(direction, hit.normal()), 1.0f / kSkinReach);
    const float clearance = hit.distance() - skin_ / facing;
    return {std::clamp(clearance, 0.0f, distance), clearance <= reach, hit.normal()};
  }
  Result Move(Vector3 origin, Vector3 direction, float distance) {
    return Probe(origin, direction, distance, distance);
  }
  float skin() const { return skin_; }

 private:
  static constexpr float kSkinReach = 4.0f;

  PhysicsWorld& world_;
  btCapsuleShape capsule_;
  float skin_;
  Vector3 offset_;
  engine::Sweep sweep_;
};

struct Outcome {
  Vector3 position;
  CollisionFlags flags = CollisionFlags::None;
  bool stepped_onto_edge = false;  // came down on a surface too steep to stand on
};

// Up by `lift` (and any rise in the motion), across with slides, down again.
Outcome Attempt(CapsuleMover& mover, Vector3 start, Vector3 motion, float lift, float walkable) {
  Outcome out{start};
  Vector3 across{motion.x, 0.0f, motion.z};
  const float rise = lift + std::max(motion.y, 0.0f);
  float lifted = 0.0f;
  if (rise > 0.0f) {
    const auto up = mover.Move(out.position, Vector3::up(), rise);
    out.position.y += up.travel;
    lifted = std::min(up.travel, lift);
    if (up.hit && motion.y > 0.0f) out.flags = out.flags | CollisionFlags::Above;
  }
  for (int slide = 0; slide < kSlides; ++slide) {
    const float length = across.magnitude();
    if (length < 1e-6f) break;
    const Vector3 direction = across / length;
    const auto step = mover.Move(out.position, direction, length);
    out.position += direction * step.travel;
    if (!step.hit) break;
    if (step.normal.y < walkable) out.flags = out.flags | CollisionFlags::Sides;
    across = direction * (length - step.travel);
    across -= step.normal * Vector3::Dot(across, step.normal);
    across.y = 0.0f;
  }
  const float drop = lifted + std::max(-motion.y, 0.0f);
  const auto down = mover.Probe(out.position, Vector3::down(), drop, drop + mover.skin());
  out.position.y -= down.travel;
  if (down.hit) {
    const bool ground = down.normal.y >= walkable;
    out.flags = out.flags | (ground ? CollisionFlags::Below : CollisionFlags::Sides);
    out.stepped_onto_edge = !ground && out.position.y > start.y + 1e-4f;
  }
  return out;
}

Vector3 PerSecond(Vector3 moved) {
  const float dt = Time::deltaTime();
  return dt > 0.0f ? moved / dt : Vector3::zero();
}
}  // namespace

void CharacterController::setCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CharacterController::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::setHeight(float height) {
  height_ = height;
  ShapeChanged();
}

engine::ColliderShape CharacterController::shape() const {
  engine::ColliderShape s;
  s.kind = engine::ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = 1;
  return s;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  Transform& t = transform();
  const Vector3 start = t.position();
  flags_ = CollisionFlags::None;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world) world->SyncRegistrations();
  if (!world || !engineState().record) {
    t.setPosition(start + motion);
    velocity_ = PerSecond(motion);
    return flags_;
  }

  engine::ScaledShape shape = engine::ShapeOf(*this);
  shape.center = t.rotation() * shape.center;
  CapsuleMover mover(*world, *this, shape);
  const float walkable = std::cos(slopeLimit * Math::Deg2Rad);
  const bool moving_across = Vector3{motion.x, 0.0f, motion.z}.magnitude() >= minMoveDistance;
  Outcome outcome =
      Attempt(mover, start, motion, moving_across ? std::max(stepOffset, 0.0f) : 0.0f, walkable);
  // Riding up an edge on the round bottom is no step: move without one.
  if (outcome.stepped_onto_edge) outcome = Attempt(mover, start, motion, 0.0f, walkable);
  const Vector3 position = outcome.position;
  flags_ = outcome.flags;

  t.setPosition(position);
  world->PlaceNow(*this);
  velocity_ = PerSecond(position - start);
  return flags_;
}
