/*
 * Keeps the current screen size and edge insets in the current services, so both follow whichever
 * set of services is active, and works out the rectangle the insets leave free.
 */
#include "engine/window/screen.h"

#include <algorithm>

#include "engine/base/services.h"

namespace engine {
namespace {
ScreenInfo& Current() { return Services::Current().Get<ScreenInfo>(); }
ScreenInsets& CurrentInsets() { return Services::Current().Get<ScreenInsets>(); }

// [low, high) of one axis, squeezed to its midpoint when the insets meet.
void Shrink(float extent, float low_inset, float high_inset, float& from, float& size) {
  // The extent must not be negative, as std::clamp needs ordered bounds.
  from = std::clamp(low_inset, 0.0f, extent);
  const float to = std::clamp(extent - high_inset, 0.0f, extent);
  // With an extent of 100 and insets of 70 and 50, from is 70 and to is 50, so the span collapses
  // to size 0 at 60.
  if (to < from) from = (from + to) * 0.5f;
  size = std::max(0.0f, to - from);
}
}  // namespace

const ScreenInfo& Screen() { return Current(); }
void SetScreen(const ScreenInfo& screen) { Current() = screen; }

const ScreenInsets& UnsafeInsets() { return CurrentInsets(); }
void SetUnsafeInsets(const ScreenInsets& insets) { CurrentInsets() = insets; }

Rect SafeRect(const ScreenInfo& screen, const ScreenInsets& insets) {
  Rect r;
  Shrink(static_cast<float>(screen.width), insets.left, insets.right, r.x, r.width);
  Shrink(static_cast<float>(screen.height), insets.bottom, insets.top, r.y, r.height);
  return r;
}

}  // namespace engine
