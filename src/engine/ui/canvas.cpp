/*
 * Ties the canvas components to the engine's layout and canvas registry. Scale and safe area are
 * worked out from the current screen on every call, so nothing here goes stale after a resize,
 * while enabling and disabling keep the registry in step.
 */
#include "engine/ui/canvas_registry.h"
#include "engine/ui/layout.h"
#include "platform/reflect.h"

REFLECT_ENUM(CanvasRenderMode) {
  type.Value("ScreenSpace", CanvasRenderMode::ScreenSpace).Value("WorldSpace", CanvasRenderMode::WorldSpace);
}

float Canvas::scaleFactor() const {
  // A world-space canvas takes no scale from the screen, so its reference resolution is ignored
  // here.
  if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
  const engine::ScreenInfo& screen = engine::Screen();
  return engine::CanvasScaleFactor({static_cast<float>(screen.width), static_cast<float>(screen.height)},
                                   referenceResolution, matchWidthOrHeight);
}

Rect SafeArea::screenRect() { return engine::SafeRect(engine::Screen(), engine::UnsafeInsets()); }
Vector2 SafeArea::screenSize() {
  return {static_cast<float>(engine::Screen().width), static_cast<float>(engine::Screen().height)};
}

void Canvas::OnEnabled() { engine::RegisterCanvas(*this); }
void Canvas::OnDisabled() { engine::UnregisterCanvas(*this); }

REFLECT_TYPE(SafeArea) {}
REFLECT_TYPE(DragSurface) {}

REFLECT_TYPE(Canvas) {
  type.Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}
