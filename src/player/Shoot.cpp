/*
 * Registers an empty animator-state behaviour with the reflection system; no fields are exposed.
 */
#include "player/Shoot.h"

REFLECT_BEHAVIOUR(Shoot) {}
