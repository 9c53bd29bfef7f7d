#pragma once
// What the frame is drawn into: its size in pixels and the display's scale.
// The window keeps it current; headless runs keep the configured size.
namespace engine {

struct ScreenInfo {
  int width = 1280;   // pixels of the drawable area
  int height = 720;
  float dpi_scale = 1.0f;  // pixels per logical point (2 on a HiDPI display)
};

const ScreenInfo& Screen();
void SetScreen(const ScreenInfo& screen);

}  // namespace engine
