#pragma once
// Each frame: every canvas laid out for the screen and drawn into the frame's
// UI layers, screen-space canvases by sorting order, then world-space ones.
// Called in the render stage; the renderer draws the layers in order.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_mesh.h"
#include "engine/window/screen.h"

namespace engine {

class UiSystem {
 public:
  const std::vector<UiLayer>& BuildFrame(const ScreenInfo& screen);

 private:
  void DrawNode(const UiNode& node, const LayoutFrame& frame, UiDrawList& list);
  void DrawText(const Text& text, const LayoutFrame& frame, UiDrawList& list);

  // A label is laid out again only when something it shows changed.
  struct TextKey {
    std::string text;
    Color color;
    float size, width, height, line_spacing;
    TextAnchor alignment;
    FontStyle style;
    bool wrap, rich;
    bool operator==(const TextKey&) const = default;
  };
  struct TextEntry {
    TextKey key;
    std::vector<GlyphQuad> quads;
    std::uint64_t drawn_in = 0;
  };

  std::vector<UiLayer> layers_;
  std::unordered_map<const Text*, TextEntry> texts_;
  std::uint64_t frame_ = 0;
  bool drew_text_ = false;
};

// The process's UI system.
UiSystem& Ui();

}  // namespace engine
