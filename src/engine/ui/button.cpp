#include "engine/ui/button_press.h"
#include "platform/reflect.h"

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return isPressed() ? pressedColor : Color::white();
}

void Button::OnDisabled() {
  held_ = false;
  pointer_inside_ = false;
}

REFLECT_TYPE(Button) {
  type.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Operation("Click", &Button::Click);
}

namespace engine {

void ButtonPress::Down(Button& button, const PointerEvent& event) {
  if (!button.interactable || button.held_) return;  // one press at a time
  button.held_ = true;
  button.held_by_ = event.pointer;
  button.pointer_inside_ = true;
}

void ButtonPress::Move(Button& button, const PointerEvent& event, const PointerContext& context) {
  if (button.held_ && button.held_by_ == event.pointer) button.pointer_inside_ = context.inside;
}

void ButtonPress::Up(Button& button, const PointerEvent& event, const PointerContext& context) {
  if (!button.held_ || button.held_by_ != event.pointer) return;
  button.held_ = false;
  button.pointer_inside_ = false;
  if (event.phase == PointerPhase::Up && context.inside) button.Click();
}

}  // namespace engine
