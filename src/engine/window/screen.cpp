#include "engine/window/screen.h"

#include "engine/base/services.h"

namespace engine {
namespace {
ScreenInfo& Current() { return Services::Current().Get<ScreenInfo>(); }
}  // namespace

const ScreenInfo& Screen() { return Current(); }
void SetScreen(const ScreenInfo& screen) { Current() = screen; }

}  // namespace engine
