#pragma once
// Every object in a physics world's broadphase with its bounds, listed once
// for as long as the world does not change: the many neighbourhoods gathered
// in one frame pick theirs from the list instead of each walking the
// broadphase trees and the objects behind them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/records.h"

namespace engine {

class PhysicsWorld;

// Broadphase objects side by side: each one's bounds, the sphere round them
// (centre, radius), and for an object of one collider its record and
// creation order (null and 0 for the others). Those of one collider come
// first, newest first: `singles` of them.
struct BroadphaseEntries {
  std::vector<const btCollisionObject*> objects;
  std::vector<btDbvtVolume> bounds;
  std::vector<btVector4> spheres;
  std::vector<const ColliderRecord*> records;
  std::vector<std::uint64_t> orders;
  std::size_t singles = 0;

  std::size_t size() const { return objects.size(); }
  void Clear();
  // Entry `i` of `from`, at the end: taken in their order, a part of a list keeps its order.
  void Add(const BroadphaseEntries& from, std::size_t i);
};

struct BroadphaseCatalog {
  std::uint64_t changes = 0;  // the world's when listed; never 0 for a world
  BroadphaseEntries all;
  BroadphaseEntries listed;  // as the trees hold them
  std::vector<std::size_t> ranked;
};

// The catalog of `world` as it is now, listed again if it changed.
const BroadphaseEntries& CatalogOf(PhysicsWorld& world);

}  // namespace engine
