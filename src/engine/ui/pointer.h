#pragma once
// Pointers (fingers, the mouse, scripted taps and drags) reach the UI as
// events; several pointers may be down at once. Positions are pixels of the
// drawable area, origin at the bottom left.
#include "platform/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  int pointer = 0;  // stable while the pointer is down: a finger, the mouse (-1)
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;
  Vector2 delta;  // since this pointer's previous event
};

// Routes the event: a Down goes to the topmost widget under it that takes
// pointers; that widget then gets the pointer's Move and Up events wherever
// they land. Returns whether a widget took it (false: the world may use it).
bool DispatchPointer(const PointerEvent& event);

}  // namespace engine
