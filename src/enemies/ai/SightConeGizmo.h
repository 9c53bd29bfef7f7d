#pragma once
// What the debug drawing shows of a soldier's sight: the edges of its view
// cone and the circle of its sight distance, in the plane it looks along.
#include "platform/transform.h"

namespace Brindo::Zelmar::Enemy {

void DrawSightCone(const Transform& sight, float viewAngle, float sightDistance);

}  // namespace Brindo::Zelmar::Enemy
