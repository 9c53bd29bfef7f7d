/*
 * Routes pointer events to widgets through a map from pointer id to the widget that captured it. A
 * Down lays out the screen-space canvases afresh, lists the widgets bottom to top and offers
 * itself from the back of that list until one accepts. Later events of that pointer go straight to
 * the captured widget with no new hit test. Handlers may change the scene, so widgets are held by
 * handle and checked with Live before an event is delivered.
 */
#include <map>
#include <vector>

#include "engine/ui/button_press.h"
#include "engine/base/services.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider_drag.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

struct Candidate {
  Handle<Component> widget;
  Rect rect;
};

bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }

// Every widget that takes pointers on the screen-space canvases, bottom to top.
std::vector<Candidate> Candidates(const ScreenInfo& screen) {
  std::vector<Candidate> out;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    if (canvas->renderMode != CanvasRenderMode::ScreenSpace) continue;
    WalkCanvas(LayOutCanvas(*canvas, screen), [&](const GameObject&, const UiNode& node, const LayoutFrame& frame) {
      const Rect rect = frame.layerRect();
      if (Live(node.image) && node.image->blocksPointers) out.push_back({node.image, rect});
      // Pushed after the object's own image, so the backward search reaches these first. An image
      // that blocks pointers therefore never hides the button on the same object.
      for (Component* c : {static_cast<Component*>(node.button), static_cast<Component*>(node.slider),
                           static_cast<Component*>(node.drag_surface), node.target_component}) {
        if (Live(c)) out.push_back({c, rect});
      }
    });
  }
  return out;
}

struct PointerCaptures {
  std::map<int, Handle<Component>> by_pointer;
};
std::map<int, Handle<Component>>& Captures() { return Services::Current().Get<PointerCaptures>().by_pointer; }

// Lays the widget out again for each event, so a widget that moved since the Down is judged where
// it is now. Off a screen-space canvas it gets a default Rect.
PointerContext ContextOf(const Component& widget, Vector2 position) {
  const Rect rect = ScreenRectOf(widget.gameObject()).value_or(Rect{});
  return {rect, rect.Contains(position)};
}

// The built-in widgets accept without conditions; only a PointerTarget can decline. A slider that
// is not interactable ignores the position yet still captures the pointer, so nothing beneath it
// reacts.
bool OfferDown(Component& widget, const PointerEvent& event, const PointerContext& context) {
  if (auto* button = dynamic_cast<Button*>(&widget)) {
    ButtonPress::Down(*button, event);
    return true;
  }
  if (auto* slider = dynamic_cast<Slider*>(&widget)) {
    SliderDrag::Follow(*slider, event.position);
    return true;
  }
  if (auto* surface = dynamic_cast<DragSurface*>(&widget)) {
    if (surface->onPress) surface->onPress(event.pointer, event.position);
    return true;
  }
  if (auto* target = dynamic_cast<PointerTarget*>(&widget)) return target->OnPointerDown(event, context);
  return true;  // an image that blocks pointers
}

void SendMove(Component& widget, const PointerEvent& event) {
  const PointerContext context = ContextOf(widget, event.position);
  if (auto* button = dynamic_cast<Button*>(&widget)) ButtonPress::Move(*button, event, context);
  else if (auto* slider = dynamic_cast<Slider*>(&widget)) SliderDrag::Follow(*slider, event.position);
  else if (auto* surface = dynamic_cast<DragSurface*>(&widget)) {
    if (surface->onDrag) surface->onDrag(event.pointer, event.position, event.delta);
  } else if (auto* target = dynamic_cast<PointerTarget*>(&widget)) target->OnPointerMove(event, context);
}

// A slider has no branch of its own, since its value was already set by the Down and the Moves.
void SendUp(Component& widget, const PointerEvent& event) {
  PointerContext context = ContextOf(widget, event.position);
  // A handler that checks inside sees a lost pointer as off the widget, even when its last
  // position lies within the rectangle.
  if (event.phase == PointerPhase::Cancel) context.inside = false;
  if (auto* button = dynamic_cast<Button*>(&widget)) ButtonPress::Up(*button, event, context);
  else if (auto* surface = dynamic_cast<DragSurface*>(&widget)) {
    if (surface->onRelease) surface->onRelease(event.pointer, event.position);
  } else if (auto* target = dynamic_cast<PointerTarget*>(&widget)) target->OnPointerUp(event, context);
}

void Release(int pointer, const PointerEvent& event) {
  auto& captures = Captures();
  const auto it = captures.find(pointer);
  if (it == captures.end()) return;
  Handle<Component> widget = it->second;
  // Erased before the handler runs, with the handle copied out first: a handler that dispatches or
  // cancels pointers itself then finds no entry, and the widget is not told twice.
  captures.erase(it);
  if (Live(widget.get())) SendUp(*widget, event);
}

}  // namespace

bool DispatchPointer(const PointerEvent& event) {
  auto& captures = Captures();
  switch (event.phase) {
    case PointerPhase::Down: {
      HideFocus();
      PointerEvent lost = event;
      lost.phase = PointerPhase::Cancel;
      // Comes before the candidates are gathered, so whatever the old widget's handler hides or
      // moves is already in the new layout.
      Release(event.pointer, lost);
      const std::vector<Candidate> candidates = Candidates(Screen());
      for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        Component* widget = it->widget.get();
        // Checked again although Candidates did so: a widget offered the event earlier in this
        // loop may have disabled or destroyed this one before declining.
        if (!Live(widget) || !it->rect.Contains(event.position)) continue;
        if (OfferDown(*widget, event, {it->rect, true})) {
          captures[event.pointer] = Handle<Component>(widget);
          return true;
        }
      }
      return false;
    }
    case PointerPhase::Move: {
      const auto it = captures.find(event.pointer);
      if (it == captures.end()) return false;
      if (Component* widget = it->second.get(); Live(widget)) SendMove(*widget, event);
      // True even when the widget is gone or disabled, so a drag that began on the UI does not
      // pass to the world halfway through.
      return true;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      if (!captures.contains(event.pointer)) return false;
      Release(event.pointer, event);
      return true;
    }
  }
  return false;
}

void CancelAllPointers() {
  // The ids are copied first because Release erases from the map, which would break iteration over
  // it. These Cancel events carry a default position and no delta.
  std::vector<int> pointers;
  for (const auto& [pointer, widget] : Captures()) pointers.push_back(pointer);
  for (int pointer : pointers) {
    PointerEvent lost;
    lost.pointer = pointer;
    lost.phase = PointerPhase::Cancel;
    Release(pointer, lost);
  }
}

// Searches in the same order as a Down but offers nothing, so it can name a PointerTarget that
// would decline the event.
Component* WidgetAt(Vector2 position) {
  const std::vector<Candidate> candidates = Candidates(Screen());
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    if (Live(it->widget.get()) && it->rect.Contains(position)) return it->widget.get();
  }
  return nullptr;
}

}  // namespace engine
