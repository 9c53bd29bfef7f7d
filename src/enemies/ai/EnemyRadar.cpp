/*
 * Each frame this copies the settings from the AIData two levels up, gathers the physics
 * surroundings, and puts the questions of both senses to that gathering. Sight casts rays towards
 * colliders in the cone and keeps what they strike in seenObjects; finding targetObject there
 * raises playerDetected on the parent's EnemyAI. Hearing writes isSeeking on the same EnemyAI
 * directly. A timed sequence empties seenObjects, so a sighting outlasts the frame that made it.
 * Without AIData the frame work does nothing.
 */
#include "enemies/ai/EnemyRadar.h"

#include <algorithm>
#include <cstring>

#include "enemies/ai/AIData.h"
#include "enemies/ai/DebugShapes.h"
#include "enemies/ai/EnemyAI.h"
#include "enemies/ai/EnemyRadarCone.h"
#include "enemies/ai/SightConeGizmo.h"
#include "platform/audio.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/transform.h"

namespace Brindo::Zelmar::Enemy {

namespace {
constexpr float kClearingDelay = 0.5f;  // real seconds

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The soldier's whole enemy (root, body, hit colliders, this cube): what the
// soldier neither looks at nor sees.
const Transform& EnemyOf(const Transform& radar) {
  // With the usual nesting of radar, soldier and root this gives the root. A missing level falls
  // back to the nearest one present, so there is a transform to test against even for a radar
  // without a parent.
  const Transform* soldier = radar.parent();
  if (!soldier) return radar;
  return soldier->parent() ? *soldier->parent() : *soldier;
}

}  // namespace

// Looked up again when the radar moves to another parent or the one found is gone.
EnemyAI* EnemyRadar::soldier() {
  Transform* parent = transform().parent();
  if (!parent) return nullptr;
  // A lookup that found nothing leaves the handle empty, so it is tried again on the next call.
  if (parent != soldier_parent_ || !soldier_) {
    soldier_ = parent->gameObject().GetComponent<EnemyAI>();
    soldier_parent_ = parent;
  }
  return soldier_.get();
}

void EnemyRadar::OnEnabled() {
  seenObjects.clear();
  // If this stayed true with no clearing under way, no strike would start another and seenObjects
  // would keep growing.
  isClearing = false;
  if (EnemyAI* ai = soldier()) ai->playerDetected = false;
}

void EnemyRadar::OnStart() {
  if (!lookAtPos) lookAtPos = GameObject::Find("playerLookAt");
  seenObjects.clear();
  if (Transform* parent = transform().parent(); parent && parent->parent())
    info = parent->parent()->gameObject().GetComponent<AIData>();
  if (info) targetObject = info->player;
  transform().setRotation(Quaternion::identity());
}

void EnemyRadar::OnFrame() {
  const AIData* data = info.get();
  if (!data) return;
  // Copied every frame, so a change in AIData takes effect at once and a value set on the radar
  // itself is overwritten.
  viewAngle = data->viewAngle;
  sightDistance = data->sightDistance;
  hearingRadius = data->hearingRadius;
  audibilityThreshold = data->audibilityThreshold;
  hearingIsOn = data->canHear;
  drawRays = data->drawRays;
  drawVisionCone = data->drawVisionCone;
  drawHearingRadius = data->drawHearingRadius;
  drawOverlapSphere = data->drawOverlapSphere;

  // Must come before both senses, which query this gathering.
  around_.Gather(transform().position(), sightDistance);
  whatIsInSight(transform(), viewAngle, sightDistance);
  GameObject* target = targetObject.get();
  // The list may still hold strikes from earlier frames. The null check keeps a missing target
  // from matching entries whose objects are gone.
  const bool seen = target && std::any_of(seenObjects.begin(), seenObjects.end(),
                                          [&](const Handle<GameObject>& o) { return o.get() == target; });
  // Only true is written here; a frame without a sighting leaves the flag as it was.
  if (seen) {
    if (EnemyAI* ai = soldier()) ai->playerDetected = true;
  }
  if (hearingIsOn) canHear(transform(), audibilityThreshold, hearingRadius);
  if (drawOverlapSphere) DrawWireSphere(transform().position(), sightDistance);
  if (Debug::drawing()) DrawSightCone(transform(), viewAngle, sightDistance);
}

void EnemyRadar::whatIsInSight(Transform& transform, float fieldOfViewAngle, float viewDistance) {
  const Vector3 origin = transform.position();
  const Vector3 forward = transform.forward();
  const Transform& own = EnemyOf(transform);
  const EnemyRadarCone cone(forward, fieldOfViewAngle);
  // Judges a collider by its object's position, not its surface: with a view angle of 90, that
  // position must lie less than 45 degrees off forward.
  const auto in_cone = [&](const Collider& collider) {
    return cone.HoldsDirectionOf(collider.transform().position() - origin) &&
           !collider.transform().IsChildOf(own);
  };
  around_.OverlapSphere(origin, viewDistance, near_, in_cone);
  around_.Aim(origin, forward, fieldOfViewAngle * 0.5f, sightDistance, own);
  // Colliders of one object lie side by side in the list and share its
  // position: the same ray again strikes the same.
  Vector3 last_direction;
  bool last_struck = false;
  RaycastHit struck;
  for (std::size_t i = 0; i < near_.size(); ++i) {
    const Vector3 direction = (near_[i]->transform().position() - origin).normalized();
    if (drawRays) Debug::DrawRay(origin, direction * sightDistance);
    // The first pass has no earlier direction to compare with. A mismatch in the bits alone costs
    // just one more ray.
    if (i == 0 || !SameBits(direction, last_direction))
      last_struck = around_.RaycastPast(origin, direction, own, struck, sightDistance);
    last_direction = direction;
    if (!last_struck) continue;
    // What was struck need not be the collider aimed at: a wall in between is recorded instead,
    // and so hides what is behind it.
    hit = struck;
    seenObjects.emplace_back(&struck.collider()->gameObject());
    // One clearing runs at a time, and later strikes share it.
    if (!isClearing) StartSequence(ClearSeenObjects());
  }
}

void EnemyRadar::canHear(Transform& transform, float threshold, float radius) {
  EnemyAI* ai = soldier();
  if (!ai) return;
  GameObject* target = targetObject.get();
  const Transform& own = EnemyOf(transform);
  // Each collider in the sphere overwrites the flag in turn, so the last one
  // that writes it has the last word: looking from the last back, the first
  // that writes decides, and the others need not be tested.
  around_.OverlapSphereNewestFirst(transform.position(), radius, [&](Collider& collider) {
    // Returning true moves on to the next collider, false ends the search. If none decides,
    // isSeeking keeps its value.
    if (collider.transform().IsChildOf(own)) return true;
    // A null target differs from every collider's object, so the code below never dereferences
    // null.
    if (&collider.gameObject() != target) {
      ai->isSeeking = false;
      return false;
    }
    target->GetComponents(sources_);
    if (sources_.empty()) return true;
    const AudioSource& last = *sources_.back();
    // Only the target's last audio source counts, and the comparison is strict: at a threshold of
    // 0.2, a volume of exactly 0.2 is not heard.
    ai->isSeeking = last.isPlaying() && last.volume > threshold;
    return false;
  });
}

Sequence EnemyRadar::ClearSeenObjects() {
  isClearing = true;
  // The wait counts from the strike that started it: an object struck 0.4 seconds later is
  // forgotten after only about 0.1.
  co_await WaitRealtime(kClearingDelay);
  seenObjects.clear();
  isClearing = false;
}

}  // namespace Brindo::Zelmar::Enemy

using Brindo::Zelmar::Enemy::EnemyRadar;

REFLECT_TYPE_NAMED(EnemyRadar, "Brindo.Zelmar.Enemy.EnemyRadar") {
  // The strings are the names reflection knows the fields by. The public hit and the private
  // caches are not registered.
  type.Field("lookAtPos", &EnemyRadar::lookAtPos)
      .Field("targetObject", &EnemyRadar::targetObject)
      .Field("returnedObject", &EnemyRadar::returnedObject)
      .Field("seenObjects", &EnemyRadar::seenObjects)
      .Field("offset", &EnemyRadar::offset)
      .Field("targetTag", &EnemyRadar::targetTag)
      .Field("hearingRadius", &EnemyRadar::hearingRadius)
      .Field("audibilityThreshold", &EnemyRadar::audibilityThreshold)
      .Field("viewAngle", &EnemyRadar::viewAngle)
      .Field("sightDistance", &EnemyRadar::sightDistance)
      .Field("isClearing", &EnemyRadar::isClearing)
      .Field("hearingIsOn", &EnemyRadar::hearingIsOn)
      .Field("drawRays", &EnemyRadar::drawRays)
      .Field("drawVisionCone", &EnemyRadar::drawVisionCone)
      .Field("drawHearingRadius", &EnemyRadar::drawHearingRadius)
      .Field("drawOverlapSphere", &EnemyRadar::drawOverlapSphere)
      .Field("playerSeen", &EnemyRadar::playerSeen)
      .Field("info", &EnemyRadar::info);
}
