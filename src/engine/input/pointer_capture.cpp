/*
 * Keeps one count for the process of the enabled components; capture is wanted while it is above
 * zero.
 */
#include "engine/input/pointer_capture.h"

#include "platform/reflect.h"

namespace engine {

namespace {
int& Wanting() {
  static int count = 0;
  return count;
}
}  // namespace

void PointerCapture::OnEnabled() { ++Wanting(); }
void PointerCapture::OnDisabled() { --Wanting(); }

bool PointerCaptureWanted() { return Wanting() > 0; }

}  // namespace engine

REFLECT_TYPE_NAMED(engine::PointerCapture, "PointerCapture") {}
