/*
 * Chooses where frames are drawn and hooks the drawing into the world's stages. The constructor
 * opens a window or an offscreen context, falls back to a null backend where GL is not to be had,
 * and then installs the stage callbacks. StartFrame and EndFrame bracket each frame and share the
 * screenshot's frame number, by which a run with a screenshot flag knows when to end.
 */
#include "engine/runtime/presentation.h"

#include <SDL.h>

#include "engine/base/services.h"
#include "engine/core/script_actions.h"
#include "engine/core/world.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_backend.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_system.h"
#include "engine/runtime/application_state.h"
#include "engine/runtime/stats_readout.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "engine/window/window_events.h"
#include "platform/log.h"

namespace engine {

namespace {
// The result is not null: if GL fails, the reason is logged and the run goes on without pictures.
std::unique_ptr<RenderBackend> GlOrNull(GlBackend::OutputSource output, const char* what) {
  std::string why;
  if (auto gl = GlBackend::Create(std::move(output), &why)) return gl;
  Log::Error(std::string("No GL renderer for ") + what + ": " + why);
  return std::make_unique<NullRenderBackend>();
}

struct ActivePresentation {
  Presentation* presentation = nullptr;
};
// A borrowed pointer kept in the current Services; the constructor sets it and the destructor
// clears it.
Presentation*& ActiveSlot() { return Services::Current().Get<ActivePresentation>().presentation; }

// {"at": t, "screenshot": "file.png"}: the frame of that moment, as a PNG.
[[maybe_unused]] const bool kScreenshotAction = [] {
  RegisterInputAction("screenshot", [](const nlohmann::json& line, int number) {
    const nlohmann::json& file = line["screenshot"];
    if (!file.is_string() || file.get<std::string>().empty()) {
      ReportSkippedLine(number, "\"screenshot\" takes a PNG file");
      return;
    }
    // Looked up when the line runs, since no presentation exists yet when the action is
    // registered. Without one the line does nothing.
    if (Presentation* presentation = Presentation::Active())
      presentation->renderer().Screenshot(file.get<std::string>());
  });
  return true;
}();
}  // namespace

Presentation* Presentation::Active() { return ActiveSlot(); }

Presentation::Presentation(World& world, const RunOptions& options, bool pictures_wanted) : world_(world) {
  std::unique_ptr<RenderBackend> backend;
  if (!options.headless) {
    std::string why;
    WindowOptions window;
    window.width = options.window_width;
    window.height = options.window_height;
    window_ = Window::Open(window, &why);
    // Thrown before any stage or the active slot is set, so nothing in the world points at the
    // half-built object.
    if (!window_) throw StartupError("cannot open a window: " + why + " (--headless runs without one)");
    // A function rather than a fixed size, so each call reads the screen's current size.
    backend = GlOrNull([] { return GlOutput{0, Screen().width, Screen().height}; }, "the window");
  } else if (pictures_wanted) {
    // Must come before the context is opened, which takes its size from Screen().
    SetScreen(ScreenInfo{options.window_width, options.window_height, 1.0f});
    std::string why;
    offscreen_ = OffscreenContext::Open(Screen().width, Screen().height, &why);
    if (offscreen_) {
      backend = GlOrNull([context = offscreen_.get()] { return context->output(); }, "the screenshot");
    } else {
      Log::Error("No GL context for the screenshot, so none is written: " + why);
    }
  }
  if (!backend) backend = std::make_unique<NullRenderBackend>();
  // The backend may use the window or the offscreen context. Both are declared before render_, so
  // they are destroyed after it; keep that order of members.
  render_ = std::make_unique<RenderSystem>(std::move(backend));
  SetDebugDrawing(options.debug_draw);

  if (options.screenshot) {
    screenshot_ = options.screenshot;
    screenshot_at_ = options.screenshot_at;
  }
  stats_ = std::make_shared<StatsReadout>(world, options.stats);
  if (window_) {
    // The listener holds only a weak pointer, so it does nothing once the readout is gone. Key
    // repeats are ignored, or holding F3 would flicker the readout.
    AddWindowEventListener([weak = std::weak_ptr<StatsReadout>(stats_)](const SDL_Event& event) {
      const bool f3 = event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat;
      if (const auto stats = weak.lock(); stats && f3) stats->ToggleShown();
    });
  }
  // The stage callbacks capture this object, so the world must not run frames after it is
  // destroyed.
  world.SetStage(Stage::WindowEvents, [this] { StartFrame(); });
  world.SetStage(Stage::Ui, [this] {
    std::vector<UiLayer> layers = Ui().BuildFrame(Screen());
    stats_->AddLayer(layers, Screen());
    render_->SubmitUi(std::move(layers));
  });
  render_->Attach(world);
  world.SetStage(Stage::Present, [this] { EndFrame(); });
  ActiveSlot() = this;
}

// Clears the slot only if it is still this object's, so a presentation made later keeps its place.
Presentation::~Presentation() {
  if (ActiveSlot() == this) ActiveSlot() = nullptr;
}

void Presentation::StartFrame() {
  stats_->StartFrame(render_->lastFrame());
  if (window_) {
    window_->PollEvents();
    if (window_->closeRequested()) AppState().quit_requested = true;
  }
  // A negative frame number means the picture has not been asked for yet, so it is asked for once.
  // The request comes at the start of the frame, before the drawing, and EndFrame then ends the
  // run in that same frame.
  if (screenshot_ && screenshot_frame_ < 0 && world_.clock().unscaledTime() >= screenshot_at_ - 1e-9) {
    render_->Screenshot(*screenshot_);
    screenshot_frame_ = world_.clock().frame();
  }
}

void Presentation::EndFrame() {
  if (window_) window_->Swap();
  // The picture asked for is taken: the run has done its job.
  if (screenshot_frame_ == world_.clock().frame()) AppState().quit_requested = true;
}

}  // namespace engine
