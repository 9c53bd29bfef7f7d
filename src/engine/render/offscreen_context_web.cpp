#include "engine/render/offscreen_context.h"

namespace engine {

// A page has its canvas and nothing else to draw into: a headless run in the
// browser or in node draws nothing, and screenshots come from the canvas.
std::unique_ptr<OffscreenContext> OffscreenContext::Open(int, int, std::string* why) {
  if (why) *why = "no offscreen GL context: the browser build draws only into its canvas";
  return nullptr;
}

OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::MakeCurrent() {}

}  // namespace engine
