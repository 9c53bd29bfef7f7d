#include "engine/render/live_renderables.h"

namespace engine {

LiveRenderables& Live() {
  static LiveRenderables live;
  return live;
}

}  // namespace engine
