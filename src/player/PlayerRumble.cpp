/*
 * Sends both rumbles through one check of the vibration option, read at each call so changes apply
 * at once.
 */
#include "player/PlayerRumble.h"

#include "app/GameOptions.h"
#include "platform/vibration.h"

namespace PlayerRumble {
namespace {
void Rumble(int milliseconds) {
  if (GameOptions::Get(GameOptions::kVibration) == 1) Vibration::Vibrate(milliseconds);
}
}  // namespace

void Hit() { Rumble(kHitMilliseconds); }
void Kill() { Rumble(kKillMilliseconds); }

}  // namespace PlayerRumble
