/*
 * Makes a weapon's name and its list of models available to reflection.
 */
#include "player/WeaponState.h"

#include "platform/reflect.h"

REFLECT_TYPE(WeaponState) {
  type.Field("name", &WeaponState::name).Field("weaponModels", &WeaponState::weaponModels);
}
