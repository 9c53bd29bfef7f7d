#pragma once
// What the frame is drawn into: its size in pixels and the display's scale.
// The window keeps it current; headless runs keep the configured size.
#include "platform/math.h"

namespace engine {

struct ScreenInfo {
  int width = 1280;   // pixels of the drawable area
  int height = 720;
  float dpi_scale = 1.0f;  // pixels per logical point (2 on a HiDPI display)
};

const ScreenInfo& Screen();
void SetScreen(const ScreenInfo& screen);

// Pixels along each edge that the display does not show whole (a notch,
// rounded corners). Kept apart from the size, which the window renews on
// every resize, so that one setting holds for the whole run.
struct ScreenInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool operator==(const ScreenInsets&) const = default;
};

const ScreenInsets& UnsafeInsets();
void SetUnsafeInsets(const ScreenInsets& insets);

// The part of `screen` inside the insets, in pixels from the bottom left;
// insets wider than the screen leave an empty rectangle at its middle.
Rect SafeRect(const ScreenInfo& screen, const ScreenInsets& insets);

}  // namespace engine
