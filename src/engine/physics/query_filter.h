#pragma once
// Which colliders a query may report: layer mask, triggers, and for a
// character controller's own sweeps the rules of its own collider.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/collision_rules.h"
#include "engine/physics/records.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace engine {

struct QueryFilter {
  int layer_mask = ~0;
  bool hit_triggers = true;
  const ColliderRecord* self = nullptr;  // never reported; others must be allowed to touch it
  const CollisionRules* rules = nullptr;
  const Transform* pass_through = nullptr;  // it and what lies under it are never reported

  bool Accepts(const ColliderRecord* r) const {
    if (!r || !r->collider || r == self || (r->trigger && !hit_triggers)) return false;
    if (layer_mask != ~0 && ((static_cast<unsigned>(layer_mask) >> (r->game_object->layer() & 31)) & 1u) == 0)
      return false;
    if (pass_through && r->transform->IsChildOf(*pass_through)) return false;
    return !self || !rules || rules->Touch(*self, *r);
  }
  // Before the exact shapes are tested: an object of several colliders may
  // still hold one that passes.
  bool MayAccept(const btCollisionObject& object) const {
    return object.getCollisionShape()->isCompound() || Accepts(SimpleRecordOf(&object));
  }
};

}  // namespace engine
