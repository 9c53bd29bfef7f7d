#pragma once
// The short flash of a light that muzzles and blasts show.
#include "platform/rendering.h"
#include "platform/sequence.h"

// Switches `light` on for `seconds` of game time; nothing without a light.
Sequence FlashLightFor(Handle<Light> light, float seconds);
