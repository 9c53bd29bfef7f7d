#pragma once
// The enabled canvases, in the order their layers are drawn.
#include <vector>

#include "platform/ui.h"

namespace engine {

void RegisterCanvas(Canvas& canvas);
void UnregisterCanvas(Canvas& canvas);

// Canvases at the top of their hierarchy, active and enabled: screen-space
// ones by sorting order, then world-space ones by sorting order; equal orders
// follow the hierarchy.
std::vector<Canvas*> CanvasesInDrawOrder();

}  // namespace engine
