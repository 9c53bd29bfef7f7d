#pragma once
// The UI components of one object, found in one pass over its components.
#include "platform/ui.h"
#include "platform/ui_picture.h"

namespace engine {

class PointerTarget;

struct UiNode {
  UiRect* rect = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  PopupPanel* popup = nullptr;
  PictureView* picture = nullptr;
  SafeArea* safe_area = nullptr;
  DragSurface* drag_surface = nullptr;
  // The first component that is a pointer target, as both.
  Component* target_component = nullptr;
  PointerTarget* target = nullptr;
};

UiNode NodeOf(const GameObject& object);

}  // namespace engine
