/*
 * Turns a bullet's contacts into feedback: soldiers' bodies and heads go to HitMarker, and
 * surfaces that pass TakesBulletMark go to BulletMarks. Tanks are reported from the trigger
 * callback instead, so a solid contact with a tank gives neither a marker nor a mark.
 */
#include "player/feedback/BulletFeedback.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "platform/transform.h"
#include "player/feedback/BulletMarks.h"
#include "player/feedback/HitMarker.h"

namespace {
const ObjectTag<BulletFeedback> kEnemy("Enemy");
const ObjectTag<BulletFeedback> kHead("Head");
const ObjectTag<BulletFeedback> kTank("Tank");
const ObjectTag<BulletFeedback> kExplosiveBarrel("ExplosiveBarrel");
const ObjectTag<BulletFeedback> kMetal("Metal");
}  // namespace

bool TakesBulletMark(bool hasBody, std::string_view tag) {
  if (hasBody) return false;
  return !(kEnemy == tag || kHead == tag || kTank == tag || kExplosiveBarrel == tag || kMetal == tag);
}

void BulletFeedback::OnContactBegin(const Collision& collision) {
  const GameObject& hit = collision.gameObject();
  if (hit.CompareTag(kEnemy) || hit.CompareTag(kHead)) {
    HitMarker::ReportHit(hit.CompareTag(kHead));
    return;
  }
  // GetContact(0) below needs at least one contact point, so a collision without any leaves no
  // mark.
  if (collision.contactCount() == 0 || !TakesBulletMark(collision.rigidbody() != nullptr, hit.tag())) return;
  // With no live BulletMarks the hit simply goes unmarked.
  if (BulletMarks* marks = BulletMarks::instance.get()) {
    const ContactPoint& contact = collision.GetContact(0);
    marks->Place(contact.point, contact.normal);
  }
}

void BulletFeedback::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(kTank)) HitMarker::ReportHit(false);
}

REFLECT_TYPE(BulletFeedback) {}
