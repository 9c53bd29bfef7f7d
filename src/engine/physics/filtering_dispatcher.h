#pragma once
// Bullet's collision pipeline with our rules in it: the broadphase keeps only
// pairs worth pairing, each step drops the contacts of pairs the rules now
// keep apart, and continuous collision and the solver ask the same rules.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/collision_rules.h"

namespace engine {

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const CollisionRules& rules);
  ~FilteringDispatcher() override;

  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
  const CollisionRules& rules() const { return rules_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);

  const CollisionRules& rules_;
};

}  // namespace engine
