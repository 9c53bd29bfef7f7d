#include "engine/physics/broadphase_catalog.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Both of the broadphase's trees hold leaves: the objects that moved lately and the others.
struct ListLeaves : btDbvt::ICollide {
  explicit ListLeaves(BroadphaseEntries& entries) : entries_(entries) {}
  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btDbvtProxy*>(leaf->data);
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderRecord* record = SimpleRecordOf(object);
    const btVector3 centre = leaf->volume.Center();
    entries_.objects.push_back(object);
    entries_.bounds.push_back(leaf->volume);
    entries_.spheres.emplace_back(centre.x(), centre.y(), centre.z(), leaf->volume.Extents().length());
    entries_.records.push_back(record);
    entries_.orders.push_back(record ? record->order : 0);
  }

 private:
  BroadphaseEntries& entries_;
};
}  // namespace

void BroadphaseEntries::Clear() {
  objects.clear();
  bounds.clear();
  spheres.clear();
  records.clear();
  orders.clear();
}

void BroadphaseEntries::Add(const BroadphaseEntries& from, std::size_t i) {
  objects.push_back(from.objects[i]);
  bounds.push_back(from.bounds[i]);
  spheres.push_back(from.spheres[i]);
  records.push_back(from.records[i]);
  orders.push_back(from.orders[i]);
}

const BroadphaseEntries& CatalogOf(PhysicsWorld& world) {
  BroadphaseCatalog& catalog = world.catalog();
  if (catalog.changes == world.changes()) return catalog.all;
  catalog.changes = world.changes();
  catalog.all.Clear();
  auto& broadphase = static_cast<btDbvtBroadphase&>(*world.bullet().getBroadphase());
  ListLeaves list(catalog.all);
  for (const btDbvt& tree : broadphase.m_sets) {
    if (tree.m_root) btDbvt::enumLeaves(tree.m_root, list);
  }
  return catalog.all;
}

}  // namespace engine
