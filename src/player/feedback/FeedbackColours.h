#pragma once
// The colours of the shot and hit feedback, in one place: those that carry
// meaning come from the player's chosen palette (each pairs with a shape or a
// word that says the same without colour); the rest are fixed.
#include "app/Palette.h"
#include "platform/math.h"

namespace feedback_colours {

inline Color HitMark() { return Palette::Of(PaletteRole::HitMarker); }
inline Color HeadShotMark() { return Palette::Of(PaletteRole::HeadShotMarker); }
inline Color KillMark() { return Palette::Of(PaletteRole::Accent); }
// Translucent: the edge flashes over the view.
inline Color HitFlash() {
  Color c = Palette::Of(PaletteRole::HitFlash);
  c.a = 0.55f;
  return c;
}

inline constexpr Color kBulletMark{0.07f, 0.06f, 0.05f, 0.9f};

}  // namespace feedback_colours
