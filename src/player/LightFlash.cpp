/*
 * Lights a lamp for a timed sequence.
 */
#include "player/LightFlash.h"

Sequence FlashLightFor(Handle<Light> light, float seconds) {
  if (!light) co_return;
  light->setEnabled(true);
  co_await Wait(seconds);
  // The light may have been destroyed during the wait.
  if (light) light->setEnabled(false);
}
