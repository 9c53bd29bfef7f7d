#pragma once
// How a button answers the pointer that holds it.
#include "engine/ui/pointer.h"
#include "platform/ui.h"

namespace engine {

// What a button component holds for the engine: the pointer pressing it.
struct ButtonState {
  bool held = false;
  int held_by = 0;  // the pointer holding it, while held
  bool pointer_inside = false;
};

struct ButtonPress {
  static void Down(Button& button, const PointerEvent& event);
  static void Move(Button& button, const PointerEvent& event, const PointerContext& context);
  // Clicks when the holding pointer lifts inside.
  static void Up(Button& button, const PointerEvent& event, const PointerContext& context);
};

}  // namespace engine
