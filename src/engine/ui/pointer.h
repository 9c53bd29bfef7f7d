#pragma once
// Pointers (fingers, the mouse, scripted taps and drags) reach the UI as
// events; several pointers may be down at once. Positions are pixels of the
// drawable area, origin at the bottom left.
//
// Widgets that take pointers: buttons, sliders, images that block pointers,
// and any component that also derives from PointerTarget. To make one (an
// on-screen stick, a look zone, a key button), derive from both, put it on an
// object with a UiRect under a screen-space canvas, and register it with
// REFLECT_TYPE as usual:
//
//   class LookZone : public Component, public engine::PointerTarget {
//     bool OnPointerDown(const PointerEvent& e, const PointerContext&) override { return true; }
//     void OnPointerMove(const PointerEvent& e, const PointerContext&) override { drag_ += e.delta; }
//   };
//
// The topmost such widget under a Down (the later sibling, the deeper child,
// the higher canvas sorting order) is offered it first; the one that accepts
// it captures the pointer and gets its Moves and its Up wherever they land.
// An object answers through its first pointer target only.
#include "platform/math.h"

class Component;

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  int pointer = 0;  // stable while the pointer is down: a finger, the mouse (-1)
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;
  Vector2 delta;  // since this pointer's previous event
};

struct PointerContext {
  Rect rect;            // the widget's rectangle in pixels, laid out now
  bool inside = false;  // the event's position lies in it
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // A pointer went down inside the widget. Accept (true) to capture it, or
  // decline to offer it to the widget beneath.
  virtual bool OnPointerDown(const PointerEvent& event, const PointerContext& context) = 0;
  virtual void OnPointerMove(const PointerEvent&, const PointerContext&) {}
  // The captured pointer lifted (phase Up) or was lost (phase Cancel: the
  // device dropped it, or it went down again without an Up).
  virtual void OnPointerUp(const PointerEvent&, const PointerContext&) {}
};

// Routes the event: a Down goes to the topmost widget under it that takes
// pointers; that widget then gets the pointer's Move and Up events wherever
// they land. Returns whether a widget took it (false: the world may use it).
// A widget disabled or deactivated while it holds a pointer gets nothing more.
bool DispatchPointer(const PointerEvent& event);
// Forgets every captured pointer (a scene change, a lost window).
void CancelAllPointers();

// The topmost widget taking pointers under a pixel position, or null.
Component* WidgetAt(Vector2 position);

}  // namespace engine
