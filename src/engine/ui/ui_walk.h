#pragma once
// Visits a canvas's object and every active object under it, parents before
// children and siblings in order (the order they are drawn in), each with its
// UI components and its laid-out frame.
#include "engine/ui/layout.h"
#include "platform/transform.h"

namespace engine {

template <class Visit>
void WalkFrom(const GameObject& object, const UiNode& node, const LayoutFrame& frame, const CanvasFrame& canvas,
              Visit& visit) {
  visit(object, node, frame);
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    const UiNode child_node = NodeOf(child);
    WalkFrom(child, child_node, LayOutChild(frame, canvas, child, child_node), canvas, visit);
  }
}

template <class Visit>
void WalkCanvas(const CanvasFrame& canvas, Visit&& visit) {
  const GameObject& root = canvas.canvas->gameObject();
  WalkFrom(root, NodeOf(root), canvas.root, canvas, visit);
}

}  // namespace engine
