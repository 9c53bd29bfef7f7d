#pragma once
// Outlines made of debug lines, for the soldiers' perception.
#include "platform/math.h"

namespace Brindo::Zelmar::Enemy {

// A circle in the plane spanned by the unit vectors `u` and `v`.
void DrawCircle(Vector3 centre, Vector3 u, Vector3 v, float radius, Color color);
// Three circles around the centre, one per world plane.
void DrawWireSphere(Vector3 centre, float radius, Color color = Color::white());

}  // namespace Brindo::Zelmar::Enemy
