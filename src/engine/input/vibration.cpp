#include "platform/vibration.h"

#include "engine/base/trace.h"
#include "engine/input/gamepads.h"

// Gamepads are opened as they connect, so there is nothing to prepare.
void Vibration::Init() {}

void Vibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  const bool rumbled = engine::RumbleGamepads(milliseconds);
  engine::trace::Emit("vibrate", {{"ms", milliseconds}, {"rumbled", rumbled}});
}
