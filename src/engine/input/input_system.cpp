/*
 * Connects the window's devices, the input script and the gyroscope to the shared control state,
 * and sets the Input stage that feeds and latches it. Installing first tears down what an earlier
 * run left. Desktop() stays empty in a run without a window, and both the stage and the teardown
 * skip the device work by checking it.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <memory>

#include "engine/base/services.h"
#include "engine/core/world.h"
#include "engine/input/control_state.h"
#include "engine/input/desktop_input.h"
#include "engine/input/gamepads.h"
#include "engine/input/gyro_look.h"
#include "engine/input/pointer_capture.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_gyro.h"
#include "engine/ui/focus_navigation.h"
#include "engine/window/window_events.h"
#include "platform/log.h"

namespace engine {

namespace {
struct Desktops {
  std::shared_ptr<DesktopInput> installed;
};
std::shared_ptr<DesktopInput>& Desktop() { return Services::Current().Get<Desktops>().installed; }

void SetRelativeMouse(bool captured) {
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
    Log::Warning(std::string("Mouse capture not changed: ") + SDL_GetError());
}
}  // namespace

void InstallInput(World& world, InputBindings bindings, bool windowed) {
  UninstallInput();
  Controls().SetSmoothing(bindings.standard_axes);
  if (windowed) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      Log::Warning(std::string("Gamepads unavailable: ") + SDL_GetError());
    Desktop() = std::make_shared<DesktopInput>(std::move(bindings), SetRelativeMouse);
    Gyro().SetSource(OpenSdlGyro());
    // Listeners stay registered for the process; a later run's install
    // leaves this one's with nothing to feed.
    AddWindowEventListener([weak = std::weak_ptr<DesktopInput>(Desktop())](const SDL_Event& event) {
      if (auto desktop = weak.lock()) desktop->Handle(event);
    });
  }
  // The order matters: devices, script and gyroscope write first so that Latch takes their input
  // into this frame. The back key is read after Latch because WentDown is asked about the latched
  // frame.
  world.SetStage(Stage::Input, [&world] {
    if (Desktop()) Desktop()->Update();
    Scripted().Advance(world.clock().unscaledTime(), world.clock().frame());
    Gyro().Feed(Controls(), world.clock().unscaledDelta());
    Controls().Latch(world.clock().unscaledDelta());
    SetCanvasScopeFocusable(!PointerCaptureWanted());
    if (Controls().WentDown(VirtualKey::Back)) ClickBackKey();
  });
}

// Gamepads are closed before the subsystem they belong to shuts down. A run without a window skips
// both, since it never started that subsystem.
void UninstallInput() {
  if (Desktop()) {
    Desktop().reset();
    CloseAllGamepads();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  Scripted().Reset();
  Gyro().Reset();
  Controls().Reset();
  ResetFocus();
}

}  // namespace engine
