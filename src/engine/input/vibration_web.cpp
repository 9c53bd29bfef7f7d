#include "platform/vibration.h"

#include <emscripten.h>

#include "engine/base/trace.h"
#include "engine/input/gamepads.h"

void Vibration::Init() {}

// The phone itself buzzes through the page's navigator.vibrate, beside any gamepad.
void Vibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  const bool rumbled = engine::RumbleGamepads(milliseconds);
  EM_ASM({ if (typeof window != "undefined" && window.salvoPage) window.salvoPage.vibrate($0); }, milliseconds);
  engine::trace::Emit("vibrate", {{"ms", milliseconds}, {"rumbled", rumbled}});
}
