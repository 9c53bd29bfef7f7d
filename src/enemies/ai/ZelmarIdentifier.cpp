/*
 * Registers an otherwise empty component under its dotted name, with no fields.
 */
#include "enemies/ai/ZelmarIdentifier.h"

#include "platform/reflect.h"

REFLECT_TYPE_NAMED(Brindo::Zelmar::Enemy::ZelmarIdentifier, "Brindo.Zelmar.Enemy.ZelmarIdentifier") {}
