#pragma once
// What draws a frame plan: the GL back-end, or the null one of headless runs,
// which draws nothing and counts what would have been drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/texture_store.h"

namespace engine {

struct FrameStats {
  int draw_calls = 0;
  int instances = 0;  // meshes drawn, over every pass
  long long triangles = 0;  // over every pass and the UI
  int passes = 0;
};

struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const FramePlan& plan) = 0;
  virtual const FrameStats& lastFrame() const = 0;
  // The finished frame as shown; false, with the reason, where there is none.
  virtual bool ReadFrame(CapturedFrame& frame, std::string* why) = 0;
  // The GPU's texture store; null where textures only need ids.
  virtual TextureStore* textures() = 0;
  // Whether what it draws is seen or read back: a running game spares a
  // back-end that shows nothing the building of its frame plans.
  virtual bool shows() const { return true; }
};

}  // namespace engine
