/*
 * Schedules the object's destruction once, when the component starts, using despawnTime as the
 * delay.
 */
#include "enemies/DespawnTimer.h"

#include "platform/game_object.h"
#include "platform/reflect.h"

void DespawnTimer::OnStart() { Destroy(gameObject(), despawnTime); }

REFLECT_TYPE(DespawnTimer) { type.Field("despawnTime", &DespawnTimer::despawnTime); }
