#pragma once
// Which colliders may touch: the layer matrix, pairs told to ignore each other,
// and the pairs that could never matter (nothing moves, or both belong to one
// body).
#include <array>
#include <cstdint>
#include <set>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/records.h"

namespace engine {

class CollisionRules {
 public:
  bool LayersCollide(int a, int b) const { return ((ignored_layers_[Bit(a)] >> Bit(b)) & 1u) == 0; }
  void SetLayersIgnored(int a, int b, bool ignore);

  bool Ignored(const ColliderRecord& a, const ColliderRecord& b) const;
  void SetIgnored(ColliderRecord& a, ColliderRecord& b, bool ignore);
  // Drops every ignore pair of a record leaving the world.
  void Forget(ColliderRecord& record);

  // Live, of different bodies (or static), on layers that collide, not ignored.
  bool Touch(const ColliderRecord& a, const ColliderRecord& b) const;
  // Touch() for two Bullet objects made of one collider each; objects of
  // several colliders leave the decision to their children.
  bool ObjectsTouch(const btCollisionObject& a, const btCollisionObject& b) const;

  // Fixed facts of a pair of Bullet objects: some side moves (a dynamic body,
  // or a trigger with a body on either side) and they are not parts of one body.
  static bool WorthPairing(const btCollisionObject& a, const btCollisionObject& b);

 private:
  static int Bit(int layer) { return layer & 31; }

  std::array<std::uint32_t, 32> ignored_layers_{};
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_pairs_;
};

}  // namespace engine
