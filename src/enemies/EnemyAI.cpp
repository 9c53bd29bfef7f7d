/*
 * Registers the component type with reflection, with no fields or operations.
 */
#include "enemies/EnemyAI.h"

#include "platform/reflect.h"

REFLECT_TYPE(EnemyAI) {}
