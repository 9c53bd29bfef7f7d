#pragma once
// The frame's picture: a window (or, for a headless screenshot, an offscreen
// GL context, or nothing at all), the renderer drawing the world's cameras,
// and the UI laid out and drawn over them.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/runtime/options.h"

namespace engine {

class World;
class Window;
class OffscreenContext;
class RenderSystem;
class StatsReadout;

// The run cannot start: no window where one was asked for.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Presentation {
 public:
  // Adds its work to the world's stages: window events first at frame start,
  // the UI then the drawing at render, the screenshot and the buffer swap last.
  // `pictures_wanted`: frames will be read back (a screenshot flag or script
  // line), so a headless run draws offscreen where it can.
  Presentation(World& world, const RunOptions& options, bool pictures_wanted);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  bool windowed() const { return window_ != nullptr; }
  RenderSystem& renderer() { return *render_; }
  // The presentation of the running session, for input-script screenshots.
  static Presentation* Active();

 private:
  void StartFrame();
  void EndFrame();

  World& world_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<OffscreenContext> offscreen_;
  std::unique_ptr<RenderSystem> render_;
  std::shared_ptr<StatsReadout> stats_;  // shared with the window's key listener
  std::optional<std::filesystem::path> screenshot_;
  double screenshot_at_ = 0.0;
  long long screenshot_frame_ = -1;
};

}  // namespace engine
