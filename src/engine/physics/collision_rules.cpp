/*
 * Decides from records and Bullet objects whether two colliders may meet. WorthPairing looks only
 * at bodies and triggers, while Touch reads the layers and ignore pairs afresh on each call, so
 * changes to those count from the next question on. An ignore pair lives both in the shared set
 * and in the two records' own lists, and SetIgnored and Forget keep these in step.
 */
#include "engine/physics/collision_rules.h"

#include <algorithm>

#include "platform/game_object.h"

namespace engine {

namespace {
// Smaller id first, so (7, 3) and (3, 7) both give the key (3, 7).
std::pair<std::uint64_t, std::uint64_t> KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
  return std::minmax(a.id, b.id);
}

int LayerOf(const ColliderRecord& r) { return r.game_object->layer(); }

struct Side {
  const BodyRecord* body = nullptr;  // the body it moves with, if any
  bool dynamic = false;
  bool trigger = false;
};

// A collider found through its record rather than as a body is never dynamic here, even when its
// owner is.
Side SideOf(const btCollisionObject& object) {
  if (const BodyRecord* body = BodyOf(&object)) return {body, body->dynamic(), false};
  const ColliderRecord* record = SimpleRecordOf(&object);
  if (!record) return {};
  return {record->owner, false, record->trigger};
}
}  // namespace

// Keeps the matrix symmetric, because LayersCollide reads only the row of its first argument:
// ignoring 3 and 5 sets bit 5 of row 3 and bit 3 of row 5.
void CollisionRules::SetLayersIgnored(int a, int b, bool ignore) {
  const std::uint32_t bit_b = 1u << Bit(b), bit_a = 1u << Bit(a);
  if (ignore) {
    ignored_layers_[Bit(a)] |= bit_b;
    ignored_layers_[Bit(b)] |= bit_a;
  } else {
    ignored_layers_[Bit(a)] &= ~bit_b;
    ignored_layers_[Bit(b)] &= ~bit_a;
  }
}

bool CollisionRules::Ignored(const ColliderRecord& a, const ColliderRecord& b) const {
  return !ignored_pairs_.empty() && ignored_pairs_.count(KeyOf(a, b)) != 0;
}

void CollisionRules::SetIgnored(ColliderRecord& a, ColliderRecord& b, bool ignore) {
  if (ignore) {
    // A pair already ignored stops here, so the ids are not listed twice.
    if (!ignored_pairs_.insert(KeyOf(a, b)).second) return;
    a.ignored_with.push_back(b.id);
    b.ignored_with.push_back(a.id);
  } else if (ignored_pairs_.erase(KeyOf(a, b)) != 0) {
    std::erase(a.ignored_with, b.id);
    std::erase(b.ignored_with, a.id);
  }
}

void CollisionRules::Forget(ColliderRecord& record) {
  // The other record still lists this id; its own Forget then erases a key that is gone, which
  // does nothing.
  for (std::uint64_t other : record.ignored_with) ignored_pairs_.erase(std::minmax(record.id, other));
  record.ignored_with.clear();
}

bool CollisionRules::Touch(const ColliderRecord& a, const ColliderRecord& b) const {
  if (!a.collider || !b.collider || &a == &b) return false;
  // Two colliders without an owner are not taken for parts of one body.
  if (a.owner && a.owner == b.owner) return false;
  return LayersCollide(LayerOf(a), LayerOf(b)) && !Ignored(a, b);
}

bool CollisionRules::ObjectsTouch(const btCollisionObject& a, const btCollisionObject& b) const {
  const ColliderRecord* ra = SimpleRecordOf(&a);
  const ColliderRecord* rb = SimpleRecordOf(&b);
  return !ra || !rb || Touch(*ra, *rb);
}

bool CollisionRules::WorthPairing(const btCollisionObject& a, const btCollisionObject& b) {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (sa.body && sa.body == sb.body) return false;
  if (sa.dynamic || sb.dynamic) return true;
  // A trigger without a body against a bodiless collider is refused: neither side has a body to be
  // told of.
  return (sa.trigger || sb.trigger) && (sa.body || sb.body);
}

}  // namespace engine
