#pragma once
// Draws the live scene once a frame through a back-end: every enabled camera
// by depth, then the UI layers the UI hands over. Also steps the particle
// systems in game time and writes screenshots of finished frames.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/ui/draw_list.h"

namespace engine {

class World;

class RenderSystem {
 public:
  // Installs the back-end's texture store while the system lives.
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Particles step at the world's Animation stage; drawing runs at Render.
  void Attach(World& world);
  // This frame's UI, drawn over the cameras (world-space layers in the scene).
  void SubmitUi(std::vector<UiLayer> layers);
  const std::vector<UiLayer>& submittedUi() const { return ui_; }
  void Render();
  // Written from the next finished frame; the outcome is logged.
  void Screenshot(std::filesystem::path path);

  const FrameStats& lastFrame() const { return backend_->lastFrame(); }
  RenderBackend& backend() { return *backend_; }

 private:
  void WriteScreenshots();

  std::unique_ptr<RenderBackend> backend_;
  std::vector<UiLayer> ui_;
  std::vector<std::filesystem::path> screenshots_;
};

// Steps every live particle system by `delta` seconds of game time.
void SimulateLiveParticles(float delta);

}  // namespace engine
