#pragma once
// Contact and trigger notifications. After each step the touching pairs are
// read from Bullet's persistent manifolds, compared with the previous step's,
// and delivered in the order of the colliders' creation: first every new
// trigger pair, then each touching solid pair as begin (new) or stay.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/records.h"
#include "platform/physics.h"

namespace engine {

class CollisionRules;
class World;

class ContactTracker {
 public:
  // A point counts when the shapes are at most this far apart.
  static constexpr float kTouchDistance = 1e-3f;

  // Starts this step's set with the pairs the manifolds hold: touching when
  // the step measured them, or where it left the bodies.
  void Collect(btDispatcher& dispatcher, const CollisionRules& rules);
  // A trigger the body's collider crossed during the step without resting in it.
  void AddCrossing(const ColliderRecord& mover, const ColliderRecord& trigger);
  // Sends this step's notifications and keeps its pairs for the next step.
  void Deliver(World& world);
  // Forgets every pair (the world is going away).
  void Clear();

 private:
  struct RawPoint {
    btVector3 on_a, on_b, normal_to_a;
    float distance;
  };
  struct Touch {
    std::uint64_t order_a = 0, order_b = 0;  // sort key: a is the older collider
    std::uint64_t id_a = 0, id_b = 0;        // which stay in the world each side is
    Handle<Collider> a, b;
    bool trigger = false;
    bool is_new = true;
    Vector3 velocity_a, velocity_b;
    std::uint32_t first = 0, count = 0;  // its points in points_
  };

  void AddPoint(const btPersistentManifold& manifold, const btManifoldPoint& point,
                const CollisionRules& rules);
  void AddFragment(const ColliderRecord& a, const ColliderRecord& b, bool trigger);
  void MergeFragments();
  void MarkNew();
  void DeliverTrigger(World& world, const Touch& touch);
  void DeliverContact(World& world, const Touch& touch);
  void SendCollision(World& world, const Touch& touch, bool to_a);

  std::vector<Touch> fragments_;
  std::vector<RawPoint> fragment_points_;
  std::vector<Touch> current_;
  std::vector<RawPoint> points_;
  std::vector<Touch> previous_;
  std::vector<ContactPoint> delivered_points_;
};

}  // namespace engine
