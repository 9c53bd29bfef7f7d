#pragma once
// Draws nothing: counts the draw calls the GL back-end would make for the
// same plan, so tests and headless runs can see what would be drawn.
#include "engine/render/render_backend.h"
#include "engine/render/ui_batches.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
 public:
  void Draw(const FramePlan& plan) override;
  const FrameStats& lastFrame() const override { return stats_; }
  bool ReadFrame(CapturedFrame& frame, std::string* why) override;
  TextureStore* textures() override { return nullptr; }
  bool shows() const override { return false; }

 private:
  void CountUi(const std::vector<const UiLayer*>& layers);
  FrameStats stats_;
  UiBatches ui_;
};

}  // namespace engine
