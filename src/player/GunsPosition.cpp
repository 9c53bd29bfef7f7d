/*
 * Registers the weapon and its pose anchors for reflection, the handles GunPos reads when it snaps
 * the weapon.
 */
#include "player/GunsPosition.h"

#include "platform/reflect.h"

REFLECT_TYPE(GunsPosition) {
  type.Field("WeaponTransform", &GunsPosition::WeaponTransform)
      .Field("IdleTransform", &GunsPosition::IdleTransform)
      .Field("RunTransform", &GunsPosition::RunTransform)
      .Field("WalkTRansform", &GunsPosition::WalkTRansform)
      .Field("AimTransform", &GunsPosition::AimTransform);
}
