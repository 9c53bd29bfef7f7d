/*
 * The delay is copied from AIData's static value at construction and read at start, so a _delay
 * set in between is the one used.
 */
#include "enemies/ai/TimedDestroy.h"

#include "enemies/ai/AIData.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace Brindo::Zelmar::Enemy {

TimedDestroy::TimedDestroy() : _delay(AIData::delayB4Destroy) {}

void TimedDestroy::OnStart() { Destroy(gameObject(), _delay); }

}  // namespace Brindo::Zelmar::Enemy

REFLECT_TYPE_NAMED(Brindo::Zelmar::Enemy::TimedDestroy, "Brindo.Zelmar.Enemy.TimedDestroy") {
  type.Field("_delay", &Brindo::Zelmar::Enemy::TimedDestroy::_delay);
}
