/*
 * Hooks the collision rules into Bullet at several stages. PairFilter refuses hopeless pairs when
 * their bounds start to overlap, NearCallback checks the remaining pairs on each dispatch, and
 * ChildShapesTouch decides between the children of compounds. The dispatcher holds the rules by
 * reference, so they must outlive it.
 */
#include "engine/physics/filtering_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace engine {

namespace {
const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
  return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Children of a compound body decide for themselves. The callbacks are global
// in Bullet; each record carries the rules of its own world.
bool ChildShapesTouch(const btCollisionShape* a, const btCollisionShape* b) {
  // A child shape's user pointer must be its ColliderRecord or null; a shape without one is let
  // through.
  const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
  const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
  if (!ra || !rb) return true;
  // One side's rules are enough, as both records belong to the same world.
  return ra->rules && ra->rules->Touch(*ra, *rb);
}

struct CompoundCallbacks {
  CompoundCallbacks() {
    gCompoundChildShapePairCallback = ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesTouch;
  }
};
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // Only fixed facts may be asked here: Bullet keeps the accepted pair while the bounds overlap
  // and does not ask again after a layer change.
  return CollisionRules::WorthPairing(ObjectOf(a), ObjectOf(b));
}

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration, const CollisionRules& rules)
    : btCollisionDispatcher(configuration), rules_(rules) {
  // A function-local static, so the global callbacks are installed once however many dispatchers
  // are made.
  static const CompoundCallbacks installed;
  setNearCallback(NearCallback);
}

FilteringDispatcher::~FilteringDispatcher() = default;

bool FilteringDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  return btCollisionDispatcher::needsResponse(a, b) && rules_.ObjectsTouch(*a, *b);
}

void FilteringDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
  // The cast holds because only this class's constructor installs the callback, on itself.
  auto& self = static_cast<FilteringDispatcher&>(dispatcher);
  const btCollisionObject& a = ObjectOf(pair.m_pProxy0);
  const btCollisionObject& b = ObjectOf(pair.m_pProxy1);
  if (!self.rules_.ObjectsTouch(a, b)) {
    // Kept apart now: drop what was found before, or the solver would use it.
    if (pair.m_algorithm) {
      // The algorithm lives in the dispatcher's own memory, so it is destroyed by hand first,
      // which releases its contacts, and then handed back. The null pointer makes the default
      // callback create a new one if the pair is allowed again.
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine
