#pragma once
// The physics of one engine world on Bullet. Colliders and bodies join when
// their components are enabled and leave when disabled; the Bullet objects are
// built (or rebuilt after a change) before the next step or query, so a scene's
// static geometry is built once when it loads. Each fixed step: placements
// moved by code go in, pending forces apply, Bullet steps, dynamic bodies'
// placements come out, then trigger and contact notifications go out.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/broadphase_catalog.h"
#include "engine/physics/collision_rules.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/filtering_dispatcher.h"
#include "engine/physics/mesh_shapes.h"
#include "engine/physics/records.h"

namespace engine {

class World;

class PhysicsWorld {
 public:
  static constexpr float kDefaultFriction = 0.6f;

  // Plugs into `world`'s fixed steps and becomes the current physics world.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world Physics queries and new components use; null when none.
  static PhysicsWorld* Current();

  void Step();
  // Builds what joined or changed and drops what left.
  void SyncRegistrations();
  // Takes placements moved by code since the last step.
  void SyncTransforms();

  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void ShapeChanged(Collider& collider);
  // A static collider moved by code takes its new place at once.
  void PlaceNow(Collider& collider);
  void Attach(Rigidbody& body);
  void Detach(Rigidbody& body);
  // Settings Bullet takes in place (mass, drag, constraints, ...), or those
  // that need the body rebuilt (kinematic or not).
  void SettingsChanged(Rigidbody& body, bool rebuild);

  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 gravity);
  bool queriesHitTriggers() const { return queries_hit_triggers_; }
  void setQueriesHitTriggers(bool hit) { queries_hit_triggers_ = hit; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const { return rules_.LayersCollide(a, b); }
  // False (with a warning) unless both colliders are in the world.
  bool IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool Ignored(const Collider& a, const Collider& b) const;

  // Moves on whenever the world steps or a collider joins, leaves or moves:
  // what a query found holds while it stays. Never the same in two worlds.
  std::uint64_t changes() const { return changes_; }

  btDiscreteDynamicsWorld& bullet() { return dynamics_; }
  const CollisionRules& rules() const { return rules_; }
  // Reused by queries so that they allocate nothing once warm.
  std::vector<const ColliderRecord*>& overlapScratch() { return overlap_scratch_; }
  // The objects an overlap query looks at closely, kept so queries allocate nothing.
  std::vector<const btCollisionObject*>& candidateScratch() { return candidate_scratch_; }
  // What is in the broadphase, for CatalogOf.
  BroadphaseCatalog& catalog() { return catalog_; }

 private:
  // registration.cpp
  void DropLeftBodies();
  void DropLeftColliders();
  void PlaceColliders();
  BodyRecord* OwnerFor(const ColliderRecord& record) const;
  void Unplace(ColliderRecord& record);
  void PlaceStatic(ColliderRecord& record);
  void BuildBody(BodyRecord& body);
  void ApplySettings(BodyRecord& body);
  void RemoveBodyFromWorld(BodyRecord& body);
  // placement_sync.cpp
  void SyncBody(BodyRecord& body);
  void SyncStatic(ColliderRecord& record);
  void ApplyPendingMotion(BodyRecord& body);
  void WriteBack(BodyRecord& body);
  void PlaceFollowers(BodyRecord& body);
  void FindCrossedTriggers();
  void Changed();
  void ForgetPairContacts(const ColliderRecord& a, const ColliderRecord& b);

  World& world_;
  std::shared_ptr<PhysicsWorld*> alive_;
  CollisionRules rules_;
  MeshShapes meshes_;
  btDefaultCollisionConfiguration configuration_;
  FilteringDispatcher dispatcher_;
  PairFilter pair_filter_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::uint64_t next_id_ = 1;
  bool registrations_changed_ = false;
  int trigger_count_ = 0;

  ContactTracker contacts_;
  btDbvt trigger_tree_;  // the triggers alone, rebuilt each step by FindCrossedTriggers
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queries_hit_triggers_ = true;
  std::uint64_t changes_ = 0;
  std::vector<const ColliderRecord*> overlap_scratch_;
  std::vector<const btCollisionObject*> candidate_scratch_;
  BroadphaseCatalog catalog_;
};

}  // namespace engine
