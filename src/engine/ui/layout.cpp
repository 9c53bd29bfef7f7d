/*
 * Places UI objects by working down from the outermost canvas. LayOutCanvas makes the root frame,
 * LayOutChild derives a child's frame from its parent's, and LayOutObject chains the two for one
 * object. A frame pairs a rectangle, before its own scale, with a map to layer space; scaling
 * therefore reaches the children through the map, while anchors go on working with unscaled sizes.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/slider_drag.h"
#include "platform/transform.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Layer-space distance that takes `now` just past the canvas edge it slides
// from (nothing when it is already past it).
Vector2 OffCanvas(PopupMotion motion, const Rect& now, const Rect& bounds) {
  // A popup from 300 to 500 on a canvas starting at 0 moves by -500. The clamp keeps one that is
  // already outside from being pulled back.
  switch (motion) {
    case PopupMotion::Left: return {std::min(bounds.x - now.xMax(), 0.0f), 0.0f};
    case PopupMotion::Right: return {std::max(bounds.xMax() - now.x, 0.0f), 0.0f};
    case PopupMotion::Top: return {0.0f, std::max(bounds.yMax() - now.y, 0.0f)};
    case PopupMotion::Bottom: return {0.0f, std::min(bounds.y - now.yMax(), 0.0f)};
    case PopupMotion::Scale: break;
  }
  return {};
}

// A zero scale, as of a popup shrunk away entirely, has no inverse; 0 keeps infinities out of the
// layout.
float Divided(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// `parent` (in its own units) cut down to `safe` (in layer units).
Rect InsideSafe(const LayoutFrame& parent, const Rect& safe) {
  const Map2& m = parent.to_layer;
  // The inverse of the parent's map: with scale 2 and offset 10, layer position 50 goes back to 50
  // / 2 - 10 / 2 = 20.
  const Rect r = Map2{{Divided(1.0f, m.scale.x), Divided(1.0f, m.scale.y)},
                      {-Divided(m.offset.x, m.scale.x), -Divided(m.offset.y, m.scale.y)}}
                     .Apply(safe);
  const float x = std::max(parent.rect.x, r.x), y = std::max(parent.rect.y, r.y);
  return {x, y, std::max(0.0f, std::min(parent.rect.xMax(), r.xMax()) - x),
          std::max(0.0f, std::min(parent.rect.yMax(), r.yMax()) - y)};
}

}  // namespace

Rect Map2::Apply(const Rect& r) const {
  // A negative scale swaps the corners, so they are sorted again to keep the size positive.
  const Vector2 a = Apply(Vector2{r.x, r.y});
  const Vector2 b = Apply(Vector2{r.xMax(), r.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The point p stays where it was: on an identity map, p = 10 and s = 2 give offset -10 and scale
// 2, which takes 10 to 10.
Map2 Map2::ScaledAbout(Vector2 p, Vector2 s) const {
  // q ↦ M(p + s·(q − p)) = M.offset + M.scale·(p − s·p) + M.scale·s·q
  return {Mul(scale, s), Apply(p - Mul(s, p))};
}

float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match) {
  // Written as a negation so that NaN also ends up at 1.
  if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
  // Blending logarithms makes double and half cancel out: twice the reference width and half its
  // height at a match of 0.5 give 1, where a plain average gives 1.25. A match of 0 follows the
  // width, 1 the height.
  return std::exp(Math::Lerp(std::log(screen.x / reference.x), std::log(screen.y / reference.y), match));
}

RectAnchoring AnchoringOf(const UiRect* rect) {
  if (!rect) return {};
  return {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
}

Rect PlaceRect(const Rect& parent, const RectAnchoring& anchoring) {
  const Vector2 origin{parent.x, parent.y};
  const Vector2 extent{parent.width, parent.height};
  const Vector2 low = origin + Mul(extent, anchoring.anchor_min);
  const Vector2 high = origin + Mul(extent, anchoring.anchor_max);
  // The delta adds to the span between the anchors: a parent 400 wide with anchors 0 and 1 and a
  // delta of -20 gives 380. With equal anchors the delta is the size.
  const Vector2 size = high - low + anchoring.size_delta;
  // The pivot serves twice, as a fraction of the anchor span here and of the size below. In that
  // example a pivot of 0.5 lies at 200, and the rectangle starts at 200 - 190 = 10.
  const Vector2 pivot_at = low + Mul(high - low, anchoring.pivot) + anchoring.anchored_position;
  return {pivot_at.x - size.x * anchoring.pivot.x, pivot_at.y - size.y * anchoring.pivot.y, size.x, size.y};
}

CanvasFrame LayOutCanvas(const Canvas& canvas, const ScreenInfo& screen) {
  CanvasFrame frame;
  frame.canvas = &canvas;
  frame.screen_space = canvas.renderMode == CanvasRenderMode::ScreenSpace;
  if (frame.screen_space) {
    const Vector2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    frame.scale = CanvasScaleFactor(pixels, canvas.referenceResolution, canvas.matchWidthOrHeight);
    // Canvas units, which the map turns back into pixels: 1920 pixels at a scale of 1.5 are 1280
    // units.
    frame.root.rect = {0.0f, 0.0f, pixels.x / frame.scale, pixels.y / frame.scale};
    frame.root.to_layer = {{frame.scale, frame.scale}, {0.0f, 0.0f}};
  } else {
    // Its own rectangle around its pivot, which its transform places in the world.
    const RectAnchoring anchoring = AnchoringOf(canvas.GetComponent<UiRect>());
    const Vector2 size = canvas.GetComponent<UiRect>() ? anchoring.size_delta : Vector2{100.0f, 100.0f};
    frame.root.rect = {-size.x * anchoring.pivot.x, -size.y * anchoring.pivot.y, size.x, size.y};
  }
  frame.bounds = frame.root.layerRect();
  frame.safe = frame.screen_space ? SafeRect(screen, UnsafeInsets()) : frame.bounds;
  return frame;
}

LayoutFrame LayOutChild(const LayoutFrame& parent, const CanvasFrame& canvas, const GameObject& child,
                        const UiNode& node) {
  if (node.slider) SliderDrag::ApplyValue(*node.slider);
  const RectAnchoring anchoring = AnchoringOf(node.rect);
  LayoutFrame frame;
  frame.rect = PlaceRect(node.safe_area && canvas.screen_space ? InsideSafe(parent, canvas.safe) : parent.rect, anchoring);
  Vector2 pivot_at{frame.rect.x + frame.rect.width * anchoring.pivot.x,
                   frame.rect.y + frame.rect.height * anchoring.pivot.y};
  const Vector3 local = child.transform().localScale();
  Vector2 scale{local.x, local.y};

  if (node.popup && node.popup->hiddenFraction() > 0.0f) {
    const float hidden = node.popup->hiddenFraction();
    if (node.popup->motion == PopupMotion::Scale) {
      scale = scale * (1.0f - hidden);
    } else {
      // Measured in layer space, where the canvas edges are, and with the object's scale included,
      // so that what is visible clears the edge. The shift is then divided back into the parent's
      // units.
      const Rect now = parent.to_layer.ScaledAbout(pivot_at, scale).Apply(frame.rect);
      const Vector2 away = OffCanvas(node.popup->motion, now, canvas.bounds) * hidden;
      const Vector2 shift{Divided(away.x, parent.to_layer.scale.x), Divided(away.y, parent.to_layer.scale.y)};
      frame.rect.x += shift.x;
      frame.rect.y += shift.y;
      // The pivot has to travel too; scaling about the old point would scale the shift as well,
      // and at 0.5 only half of it would show.
      pivot_at += shift;
    }
  }
  frame.to_layer = parent.to_layer.ScaledAbout(pivot_at, scale);
  return frame;
}

// The search goes on to the top, so the outermost canvas wins and a nested one is laid out as an
// ordinary child.
const Canvas* RootCanvasOf(const GameObject& object) {
  const Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

std::optional<ObjectLayout> LayOutObject(const GameObject& object, const ScreenInfo& screen) {
  const Canvas* canvas = RootCanvasOf(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;
  // The canvas is the object itself or one of its ancestors, so the walk meets it before running
  // out of parents. For the canvas itself the chain is empty and the root frame is the answer.
  for (const Transform* t = &object.transform(); &t->gameObject() != &canvas->gameObject(); t = t->parent())
    chain.push_back(&t->gameObject());
  ObjectLayout layout{LayOutCanvas(*canvas, screen), {}};
  layout.frame = layout.canvas.root;
  // The chain was gathered from the object upwards, but each frame needs its parent's first, hence
  // the reverse order.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    layout.frame = LayOutChild(layout.frame, layout.canvas, **it, NodeOf(**it));
  return layout;
}

// Layer units are pixels only on a screen-space canvas, so an object on a world canvas gets
// nothing, like one without a canvas.
std::optional<Rect> ScreenRectOf(const GameObject& object) {
  const std::optional<ObjectLayout> layout = LayOutObject(object, Screen());
  if (!layout || !layout->canvas.screen_space) return std::nullopt;
  return layout->frame.layerRect();
}

}  // namespace engine
