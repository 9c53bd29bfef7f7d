#pragma once
// How a slider follows its value and a pointer.
#include "engine/ui/pointer.h"
#include "platform/ui.h"

namespace engine {

struct SliderDrag {
  // Moves the fill's and the handle's anchors along the direction to the value.
  static void ApplyValue(Slider& slider);
  // The pointer's place along the drag area becomes the value; a change runs
  // onValueChanged. Nothing while the slider is not interactable.
  static void Follow(Slider& slider, Vector2 position);
};

}  // namespace engine
