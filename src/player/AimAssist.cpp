/*
 * Slows touch look while the crosshair rests on a living enemy. The frame hook checks the player's
 * option, sweeps a sphere from the main camera's centre, and passes the resulting scale to
 * TouchControls. That scale is state held outside this component, so disabling has to put it back
 * to 1.
 */
#include "player/AimAssist.h"

#include "app/GameOptions.h"
#include "enemies/CollisionDetection.h"
#include "enemies/EnemyScripts.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/shared_names.h"

namespace {
const ObjectTag<AimAssist> kEnemy("Enemy");
const ObjectTag<AimAssist> kHead("Head");

// Compared with the stored option as plain numbers, so renumbering changes what a saved choice
// means; any other value acts as kNever.
enum AssistChoice { kWithTouch = 0, kAlways = 1, kNever = 2 };
}  // namespace

bool AimAssist::Wanted() {
  // The option is read from the store only when it may have changed.
  if (option_revision_ != GameOptions::Revision()) {
    option_revision_ = GameOptions::Revision();
    option_ = GameOptions::Get(GameOptions::kAimAssist);
  }
  if (option_ == kAlways) return true;
  return option_ == kWithTouch && TouchControls::touchInUse();
}

bool AimAssist::CrosshairOnLiveSoldier() const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  RaycastHit hit;
  // The radius lets a near miss count.
  if (!Physics::SphereCast(ray.origin, radius, ray.direction, hit, range, Physics::DefaultRaycastLayers,
                           QueryTriggerInteraction::Ignore))
    return false;
  const GameObject& target = hit.collider()->gameObject();
  if (!target.CompareTag(kEnemy) && !target.CompareTag(kHead)) return false;
  const CollisionDetection* part = target.GetComponent<CollisionDetection>();
  const EnemyScripts* soldier = part ? part->_enemyscripts.get() : nullptr;
  return soldier && !soldier->isdead;
}

void AimAssist::OnFrame() {
  // Wanted() goes first so that no cast is made when help is off.
  over_enemy_ = Wanted() && CrosshairOnLiveSoldier();
  // Written off target too, which restores full speed once the crosshair leaves.
  TouchControls::SetLookScale(over_enemy_ ? slowdown : 1.0f);
}

void AimAssist::OnDisabled() {
  over_enemy_ = false;
  TouchControls::SetLookScale(1.0f);
}

REFLECT_TYPE(AimAssist) {
  using A = AimAssist;
  type.Field("slowdown", &A::slowdown).Field("range", &A::range).Field("radius", &A::radius);
}
