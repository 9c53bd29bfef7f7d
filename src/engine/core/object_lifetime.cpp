/*
 * Passes destruction requests on to the current world, which must exist by then.
 */
#include "engine/core/world.h"
#include "platform/object.h"

void Object::Destroy(Object& target, float delaySeconds) {
  engine::World::Current()->Destroy(target, delaySeconds);
}

void Object::DestroyNow(Object& target) { engine::World::Current()->DestroyNow(target); }
