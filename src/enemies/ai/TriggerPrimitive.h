#pragma once
// A primitive shape with a trigger collider of the same shape. The engine's
// primitives are drawn only: the collider is added here.
#include "platform/game_object.h"

namespace Brindo::Zelmar::Enemy {

// Cube and Sphere only.
GameObject& TriggerPrimitive(PrimitiveType type);

}  // namespace Brindo::Zelmar::Enemy
