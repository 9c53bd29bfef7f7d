/*
 * Registers the five fields of a gun row with reflection under their member names.
 */
#include "menus/GunsDescriptions.h"

REFLECT_TYPE(GunsDescriptions) {
  type.Field("GunName", &GunsDescriptions::GunName)
      .Field("GunPrice", &GunsDescriptions::GunPrice)
      .Field("scope", &GunsDescriptions::scope)
      .Field("range", &GunsDescriptions::range)
      .Field("fire", &GunsDescriptions::fire);
}
