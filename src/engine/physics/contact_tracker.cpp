/*
 * Turns Bullet's contact points into one entry per collider pair and tells the objects on both
 * sides. Collect starts a step by clearing the fragments, AddCrossing may then add to them, and
 * Deliver merges, marks and sends them. A fragment is a run of consecutive points of one pair, and
 * one pair can have several. Deliver leaves its sorted pairs in previous_, which the next step's
 * marking relies on. Colliders are held by handle and looked up again before each notification,
 * since a receiver may destroy them.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collision_rules.h"
#include "platform/game_object.h"

namespace engine {

namespace {
bool Moves(const ColliderRecord& r) { return r.owner && r.owner->dynamic(); }

Vector3 VelocityOf(const ColliderRecord& r) {
  return r.owner ? FromBt(r.owner->velocity_before_step) : Vector3::zero();
}

// Creation order leads the key, so sorting by it also gives the delivery order. Both
// MergeFragments and MarkNew depend on this one ordering.
auto KeyOf(const auto& t) { return std::tie(t.order_a, t.order_b, t.id_a, t.id_b); }

// Where a collider's notifications go: its body's object, or its own.
GameObject& ReceiverOf(Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject() : collider.gameObject();
}

void SendTriggerEnter(World& world, GameObject& target, const Handle<Collider>& other) {
  if (!target.activeInHierarchy()) return;
  // Looked up for each receiver, as an earlier one may have destroyed the other collider.
  if (Collider* o = other.get()) world.SendTriggerEnter(target, *o);
}

// A trigger tells its own object and its body's; a solid collider tells its
// body's object, or its own without a body.
void SendTriggerSide(World& world, const Handle<Collider>& side, const Handle<Collider>& other) {
  Collider* s = side.get();
  if (!s) return;
  // Both receivers are held by handle before anything is sent: the first notification may destroy
  // the second receiver.
  Handle<GameObject> own(&s->gameObject());
  Rigidbody* body = s->attachedRigidbody();
  Handle<GameObject> body_object(body ? &body->gameObject() : nullptr);
  if (!s->isTrigger()) {
    if (GameObject* target = body_object ? body_object.get() : own.get())
      SendTriggerEnter(world, *target, other);
    return;
  }
  if (own) SendTriggerEnter(world, *own, other);
  // A collider sitting on its body's own object is told once, not twice.
  if (body_object && body_object != own) SendTriggerEnter(world, *body_object, other);
}
}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, const CollisionRules& rules) {
  fragments_.clear();
  fragment_points_.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    // A manifold can outlive its contacts while the bounds still overlap.
    if (manifold->getNumContacts() == 0) continue;
    // A pair touches if it did when the step measured it, if the solver
    // stopped it closing a gap (a fast body's predicted contact: it is
    // turned away before it arrives), or if it does where the step left it.
    std::array<btManifoldPoint, MANIFOLD_CACHE_SIZE> before;
    // Copied by value, because the refresh below rewrites the distances and removes points that
    // have drifted apart.
    int touching_before = 0;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() <= kTouchDistance || point.getAppliedImpulse() > 0.0f)
        before[touching_before++] = point;
    }
    // Measures the points again at the transforms the step ended with.
    manifold->refreshContactPoints(manifold->getBody0()->getWorldTransform(),
                                   manifold->getBody1()->getWorldTransform());
    bool any_after = false;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kTouchDistance) continue;
      AddPoint(*manifold, point, rules);
      any_after = true;
    }
    // The earlier points serve only when none touches now. A point measured at 0.0005 and now at
    // 0.02 is reported from its copy, with the distance 0.0005.
    for (int p = 0; p < touching_before && !any_after; ++p)
      AddPoint(*manifold, before[static_cast<std::size_t>(p)], rules);
  }
}

void ContactTracker::AddPoint(const btPersistentManifold& manifold, const btManifoldPoint& point,
                              const CollisionRules& rules) {
  // The point's index picks the child collider when the body is made of several.
  const ColliderRecord* r0 = RecordOf(manifold.getBody0(), point.m_index0);
  const ColliderRecord* r1 = RecordOf(manifold.getBody1(), point.m_index1);
  if (!r0 || !r1 || !rules.Touch(*r0, *r1)) return;
  const bool trigger = r0->trigger || r1->trigger;
  // A trigger pair needs a body on either side, dynamic or not; a solid pair needs a dynamic one.
  // WorthPairing judged whole objects, this judges the two colliders.
  const bool wanted = trigger ? (r0->owner || r1->owner) : (Moves(*r0) || Moves(*r1));
  if (!wanted) return;
  // The older collider becomes side a: with orders 7 and 3, r1 is a, and the points and the normal
  // are exchanged to match.
  const bool swapped = r1->order < r0->order;
  // Must come before the point is stored, since a new fragment takes the current end of
  // fragment_points_ as its first index.
  AddFragment(swapped ? *r1 : *r0, swapped ? *r0 : *r1, trigger);
  const btVector3& on0 = point.getPositionWorldOnA();
  const btVector3& on1 = point.getPositionWorldOnB();
  // Bullet's normal points from its second body towards its first, so it is negated when the first
  // body is side b.
  fragment_points_.push_back(swapped ? RawPoint{on1, on0, -point.m_normalWorldOnB, point.getDistance()}
                                     : RawPoint{on0, on1, point.m_normalWorldOnB, point.getDistance()});
  ++fragments_.back().count;
}

// Adds a fragment without points, which is enough for a trigger pair. Call it between Collect and
// Deliver, because Collect clears the fragments.
void ContactTracker::AddCrossing(const ColliderRecord& mover, const ColliderRecord& trigger) {
  const bool swapped = trigger.order < mover.order;
  AddFragment(swapped ? trigger : mover, swapped ? mover : trigger, true);
}

void ContactTracker::AddFragment(const ColliderRecord& a, const ColliderRecord& b, bool trigger) {
  if (!fragments_.empty()) {
    const Touch& last = fragments_.back();
    // Consecutive points of one pair extend the last fragment. An earlier fragment of the pair is
    // not looked for, since its points would no longer lie in one run; MergeFragments joins them.
    if (last.id_a == a.id && last.id_b == b.id && last.first + last.count == fragment_points_.size()) return;
  }
  Touch t;
  t.order_a = a.order;
  t.order_b = b.order;
  t.id_a = a.id;
  t.id_b = b.id;
  t.a = Handle<Collider>(a.collider);
  t.b = Handle<Collider>(b.collider);
  t.trigger = trigger;
  t.velocity_a = VelocityOf(a);
  t.velocity_b = VelocityOf(b);
  t.first = static_cast<std::uint32_t>(fragment_points_.size());
  fragments_.push_back(std::move(t));
}

// Sorts the fragments and copies their points so that each pair owns one run. Fragments X with 2
// points, Y with 1 and X with 1 become X at first 0, count 3, and Y at first 3, count 1.
void ContactTracker::MergeFragments() {
  std::sort(fragments_.begin(), fragments_.end(), [](const Touch& x, const Touch& y) {
    // The first index breaks ties, so a pair's points keep the order they were found in.
    return std::tuple_cat(KeyOf(x), std::tie(x.first)) < std::tuple_cat(KeyOf(y), std::tie(y.first));
  });
  current_.clear();
  points_.clear();
  for (Touch& fragment : fragments_) {
    if (current_.empty() || KeyOf(current_.back()) != KeyOf(fragment)) {
      current_.push_back(fragment);
      // The copied fragment still indexes fragment_points_; from here on its range refers to
      // points_.
      current_.back().first = static_cast<std::uint32_t>(points_.size());
      current_.back().count = 0;
    }
    Touch& touch = current_.back();
    points_.insert(points_.end(), fragment_points_.begin() + fragment.first,
                   fragment_points_.begin() + fragment.first + fragment.count);
    touch.count += fragment.count;
  }
}

// Walks both sorted lists once, and the cursor never goes back. With previous pairs P and R and
// current P, Q and R, the cursor stops at R while Q is checked, so only Q is new.
void ContactTracker::MarkNew() {
  auto before = previous_.begin();
  for (Touch& touch : current_) {
    while (before != previous_.end() && KeyOf(*before) < KeyOf(touch)) ++before;
    touch.is_new = before == previous_.end() || KeyOf(*before) != KeyOf(touch);
  }
}

void ContactTracker::Deliver(World& world) {
  MergeFragments();
  MarkNew();
  for (const Touch& touch : current_) {
    if (touch.trigger && touch.is_new) DeliverTrigger(world, touch);
  }
  for (const Touch& touch : current_) {
    if (!touch.trigger) DeliverContact(world, touch);
  }
  // The swap keeps both buffers' memory; the old pairs now in current_ are cleared by the next
  // merge.
  previous_.swap(current_);
}

void ContactTracker::Clear() {
  fragments_.clear();
  current_.clear();
  previous_.clear();
}

void ContactTracker::DeliverTrigger(World& world, const Touch& touch) {
  SendTriggerSide(world, touch.a, touch.b);
  SendTriggerSide(world, touch.b, touch.a);
}

void ContactTracker::DeliverContact(World& world, const Touch& touch) {
  SendCollision(world, touch, true);
  SendCollision(world, touch, false);
}

void ContactTracker::SendCollision(World& world, const Touch& touch, bool to_a) {
  // Resolved again for each side, as the first side's notification may have destroyed either
  // collider.
  Collider* receiver = (to_a ? touch.a : touch.b).get();
  Collider* other = (to_a ? touch.b : touch.a).get();
  if (!receiver || !other) return;
  GameObject& target = ReceiverOf(*receiver);
  if (!target.activeInHierarchy()) return;

  delivered_points_.clear();
  for (std::uint32_t i = touch.first; i < touch.first + touch.count; ++i) {
    const RawPoint& raw = points_[i];
    // The normal is turned to point towards the receiver, and the point below is the one on the
    // other collider.
    const btVector3 normal = to_a ? raw.normal_to_a : -raw.normal_to_a;
    delivered_points_.push_back(
        {FromBt(to_a ? raw.on_b : raw.on_a), FromBt(normal), raw.distance, receiver, other});
  }
  // The other side's velocity seen from the receiver, taken from before the step, so the solver's
  // response is not in it.
  const Vector3 relative = to_a ? touch.velocity_b - touch.velocity_a : touch.velocity_a - touch.velocity_b;
  const Collision collision(*other, delivered_points_, relative);
  if (touch.is_new)
    world.SendContactBegin(target, collision);
  else
    world.SendContactStay(target, collision);
}

}  // namespace engine
