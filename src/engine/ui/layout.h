#pragma once
// Placing widgets. Each object's rectangle is computed inside its parent's,
// in the parent's units; a map then carries those units to the layer the
// canvas draws into: pixels for a screen-space canvas, canvas units for a
// world-space one. Scales (the object's own, a popup's pop) fold into the map
// about the object's pivot, so they reach its children too.
#include <optional>

#include "engine/ui/ui_node.h"
#include "engine/window/screen.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace engine {

// p ↦ offset + scale · p, per axis.
struct Map2 {
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset{0.0f, 0.0f};

  Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  // Kept with a positive size when a scale is negative.
  Rect Apply(const Rect& r) const;
  // Scales by s about p (in this map's input), then applies this map.
  Map2 ScaledAbout(Vector2 p, Vector2 s) const;
};

// Pixels per canvas unit: exp(lerp(log(w / ref.w), log(h / ref.h), match)).
float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match);

struct RectAnchoring {
  Vector2 anchor_min{0.0f, 0.0f};
  Vector2 anchor_max{1.0f, 1.0f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchored_position{0.0f, 0.0f};
  Vector2 size_delta{0.0f, 0.0f};
};
// The UiRect's values; filling the parent without one.
RectAnchoring AnchoringOf(const UiRect* rect);
// Where `anchoring` puts a rectangle inside `parent` (same units).
Rect PlaceRect(const Rect& parent, const RectAnchoring& anchoring);

struct LayoutFrame {
  Rect rect;      // in the parent's units
  Map2 to_layer;  // those units to the layer, this object's scales included
  Rect layerRect() const { return to_layer.Apply(rect); }
};

struct CanvasFrame {
  const Canvas* canvas = nullptr;
  bool screen_space = true;
  float scale = 1.0f;  // layer units per canvas unit
  LayoutFrame root;    // the canvas object's own frame
  Rect bounds;         // the canvas in layer units
  Rect safe;           // its part inside the screen's unsafe insets (all of it in world space)
};

CanvasFrame LayOutCanvas(const Canvas& canvas, const ScreenInfo& screen);
// A child's frame from its parent's. Moves a slider's fill and handle anchors
// to its value first, places a SafeArea's object inside the canvas's safe
// part, and applies a sliding popup's displacement.
LayoutFrame LayOutChild(const LayoutFrame& parent, const CanvasFrame& canvas, const GameObject& child,
                        const UiNode& node);

// The canvas an object is drawn on: the topmost Canvas among it and its
// ancestors (a canvas inside another is laid out as a plain object).
const Canvas* RootCanvasOf(const GameObject& object);

struct ObjectLayout {
  CanvasFrame canvas;
  LayoutFrame frame;
};
// Lays out the chain from the object's canvas down to it, active or not.
std::optional<ObjectLayout> LayOutObject(const GameObject& object, const ScreenInfo& screen);
// Its rectangle in pixels, when it is under a screen-space canvas.
std::optional<Rect> ScreenRectOf(const GameObject& object);

}  // namespace engine
