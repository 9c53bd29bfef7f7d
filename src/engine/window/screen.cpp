#include "engine/window/screen.h"

namespace engine {
namespace {
ScreenInfo& Current() {
  static ScreenInfo screen;
  return screen;
}
}  // namespace

const ScreenInfo& Screen() { return Current(); }
void SetScreen(const ScreenInfo& screen) { Current() = screen; }

}  // namespace engine
