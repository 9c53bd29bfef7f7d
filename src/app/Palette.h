#pragma once
// The colours that carry meaning on the HUD, in the palette the player chose
// (GameOptions::kPalette): the standard one, or one safe for the common
// colour-vision deficiencies (blue against orange, after Okabe and Ito).
// Shape and text still say what a colour says; the colour only reinforces it.
//
//   image->color = Palette::Of(PaletteRole::HitMarker);
#include "platform/math.h"
#include "platform/reflect.h"

enum class PaletteRole { Health, LowHealth, HitFlash, EnemyMark, HitMarker, HeadShotMarker, Accent };
REFLECTED_ENUM(PaletteRole);

namespace Palette {
// In the chosen palette, opaque.
Color Of(PaletteRole role);
// 0 standard, 1 colour-blind safe.
int Current();
}  // namespace Palette
