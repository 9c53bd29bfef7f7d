#pragma once
// How a button answers the pointer that holds it.
#include "engine/ui/pointer.h"
#include "platform/ui.h"

namespace engine {

struct ButtonPress {
  static void Down(Button& button, const PointerEvent& event);
  static void Move(Button& button, const PointerEvent& event, const PointerContext& context);
  // Clicks when the holding pointer lifts inside.
  static void Up(Button& button, const PointerEvent& event, const PointerContext& context);
};

}  // namespace engine
