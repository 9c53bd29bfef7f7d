#pragma once
// A unit cube or sphere, drawn with the engine's mesh of that shape, with a
// trigger collider of the same shape. Made here rather than from the
// content's primitives, which are drawn only.
#include "platform/game_object.h"

namespace Brindo::Zelmar::Enemy {

enum class TriggerShape { Cube, Sphere };

GameObject& TriggerPrimitive(TriggerShape shape);

}  // namespace Brindo::Zelmar::Enemy
