/*
 * Looks up the lists of live rendering components in the current Services.
 */
#include "engine/render/live_renderables.h"

#include "engine/base/services.h"

namespace engine {

LiveRenderables& Live() { return Services::Current().Get<LiveRenderables>(); }

}  // namespace engine
