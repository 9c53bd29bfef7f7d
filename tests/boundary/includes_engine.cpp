// A game file that reaches past the platform API into the engine. Built as a
// game module is, it must stop at the engine include, not before it.
#include "platform/component.h"
#include "engine/core/world.h"
