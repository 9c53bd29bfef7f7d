/*
 * Casts one ray down and spawns the effect where it hits.
 */
#include "enemies/BlastMark.h"

#include "platform/game_object.h"
#include "platform/physics.h"

namespace {
constexpr float kGroundReach = 50.0f;
}  // namespace

void PlaceExplosionOnGround(const Template* effect, const Vector3& centre) {
  RaycastHit ground;
  // A null effect is ruled out before the ray is cast, so the dereference below always has one.
  if (!effect || !Physics::Raycast(centre, Vector3::down(), ground, kGroundReach, Physics::DefaultRaycastLayers,
                                   QueryTriggerInteraction::Ignore))
    return;
  Instantiate(*effect, ground.point(), Quaternion::FromToRotation(Vector3::forward(), ground.normal()));
}
