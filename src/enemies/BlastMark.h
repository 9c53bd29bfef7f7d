#pragma once
// What every blast (grenade, barrel, tank) leaves or spares.
#include "platform/math.h"
#include "platform/template.h"

// Bodies on this layer (the player's weapons) are never pushed by a grenade
// or a barrel.
inline constexpr int kBlastProofLayer = 8;

// The blast's mark: `effect` where a ray straight down from `centre` first
// meets a solid surface within 50 m, its forward axis turned onto the
// surface's normal. Nothing over a deeper drop.
void PlaceExplosionOnGround(const Template* effect, const Vector3& centre);
