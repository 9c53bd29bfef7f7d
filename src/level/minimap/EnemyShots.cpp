/*
 * Passes each shot on at once to the registered listeners, in the order they registered.
 */
#include "level/minimap/EnemyShots.h"

#include <algorithm>

namespace {
std::vector<EnemyShotListener*>& Listeners() {
  static std::vector<EnemyShotListener*> listeners;
  return listeners;
}
}  // namespace

namespace enemy_shots {

void Fired(const GameObject& shooter, Vector3 from) {
  // A listener must not register or unregister from within EnemyFired, since that would change the
  // list during this loop.
  for (EnemyShotListener* listener : Listeners()) listener->EnemyFired(shooter, from);
}

void Listen(EnemyShotListener& listener) {
  // Registering twice has no effect, so a shot reaches each listener once. The list holds plain
  // pointers: a listener must call StopListening before it is destroyed.
  if (std::find(Listeners().begin(), Listeners().end(), &listener) == Listeners().end())
    Listeners().push_back(&listener);
}

void StopListening(EnemyShotListener& listener) { std::erase(Listeners(), &listener); }

}  // namespace enemy_shots
