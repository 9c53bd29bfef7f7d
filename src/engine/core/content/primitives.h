#pragma once
#include "platform/game_object.h"

namespace engine {
class World;
// A new object from the content's primitive template of that shape
// ("primitives/Cube", ...), active, at the origin.
GameObject& InstantiatePrimitive(World& world, PrimitiveType type);
}  // namespace engine
