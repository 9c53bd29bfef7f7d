/*
 * Tracks which pointer holds a button and turns a release inside it into a click. ButtonPress
 * writes the shared ButtonState as pointer events arrive, and the Button reads it for its pressed
 * look. Clicks from code and from pointers both go through Button::Click, which checks that the
 * button may act.
 */
#include "engine/ui/button_press.h"
#include "platform/reflect.h"

Button::Button() : engine_state_(std::make_unique<engine::ButtonState>()) {}
Button::~Button() = default;

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

bool Button::isPressed() const { return engine_state_->held && engine_state_->pointer_inside; }

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return isPressed() ? pressedColor : Color::white();
}

// Drops the press, so a later lift of that pointer finds nothing held and cannot click.
void Button::OnDisabled() {
  engine_state_->held = false;
  engine_state_->pointer_inside = false;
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
  ButtonState& state = button.engineState();
  if (!button.interactable || state.held) return;  // one press at a time
  state.held = true;
  state.held_by = event.pointer;
  state.pointer_inside = true;
}

void ButtonPress::Move(Button& button, const PointerEvent& event, const PointerContext& context) {
  ButtonState& state = button.engineState();
  if (state.held && state.held_by == event.pointer) state.pointer_inside = context.inside;
}

void ButtonPress::Up(Button& button, const PointerEvent& event, const PointerContext& context) {
  ButtonState& state = button.engineState();
  // With pointer 1 holding, pointer 2 lifting changes nothing.
  if (!state.held || state.held_by != event.pointer) return;
  state.held = false;
  state.pointer_inside = false;
  // The state is cleared first, so onClick handlers see the button released. A press ending in
  // another phase lets go without clicking.
  if (event.phase == PointerPhase::Up && context.inside) button.Click();
}

}  // namespace engine
