/*
 * Lists a physics world's broadphase leaves in parallel arrays and ranks them for its readers.
 * CatalogOf compares the world's change count with the stored one; when they differ, it walks the
 * trees into `listed`, sorts indices and copies the entries in that order into `all`. The returned
 * reference points into the world's own catalog, so a call after a change rewrites what earlier
 * callers still hold.
 */
#include "engine/physics/broadphase_catalog.h"

#include <algorithm>
#include <numeric>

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
    // Half the box's diagonal, so the sphere reaches its corners: half sizes 1, 2, 2 give radius
    // 3.
    entries_.spheres.emplace_back(centre.x(), centre.y(), centre.z(), leaf->volume.Extents().length());
    entries_.records.push_back(record);
    entries_.orders.push_back(record ? record->order : 0);
    if (record) ++entries_.singles;
  }

 private:
  BroadphaseEntries& entries_;
};
}  // namespace

void BroadphaseEntries::Clear() {
  singles = 0;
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
  if (from.records[i]) ++singles;
}

const BroadphaseEntries& CatalogOf(PhysicsWorld& world) {
  BroadphaseCatalog& catalog = world.catalog();
  if (catalog.changes == world.changes()) return catalog.all;
  catalog.changes = world.changes();
  BroadphaseEntries& listed = catalog.listed;
  listed.Clear();
  // An unchecked cast: the world must have been built with a btDbvtBroadphase, whose trees are
  // read directly.
  auto& broadphase = static_cast<btDbvtBroadphase&>(*world.bullet().getBroadphase());
  ListLeaves list(listed);
  for (const btDbvt& tree : broadphase.m_sets) {
    if (tree.m_root) btDbvt::enumLeaves(tree.m_root, list);
  }
  std::vector<std::size_t>& ranked = catalog.ranked;
  ranked.resize(listed.size());
  std::iota(ranked.begin(), ranked.end(), std::size_t{0});
  // Creation orders are unique; the others keep the trees' order.
  std::sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) {
    const bool single_a = listed.records[a], single_b = listed.records[b];
    if (single_a != single_b) return single_a;
    // std::sort is not stable, so comparing indices keeps the trees' order. Entries without a
    // record, with order 5 and with order 9 rank as 2, 1, 0.
    return single_a ? listed.orders[a] > listed.orders[b] : a < b;
  });
  catalog.all.Clear();
  for (std::size_t i : ranked) catalog.all.Add(listed, i);
  return catalog.all;
}

}  // namespace engine
