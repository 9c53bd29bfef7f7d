/*
 * Turns one finger's drag into the levels of two axes. A press claims the stick, notes where base
 * and knob rest and fixes the centre; Follow then places the knob and writes the axes, for the
 * press and for later moves of the same finger. LetGo undoes all of it on release or disable.
 * Finger positions are in pixels, so they are divided by the canvas scale before they change an
 * anchored position.
 */
#include "engine/input/joystick.h"

#include "platform/reflect.h"

namespace engine {

bool Joystick::OnPointerDown(const PointerEvent& event, const PointerContext& context) {
  if (pointer_) return false;
  pointer_ = event.pointer;
  // Both rest positions are taken before the base moves, as LetGo puts them back.
  if (knob) knob_rest_ = knob->anchoredPosition;
  if (base) base_rest_ = base->anchoredPosition;
  if (floating && base) {
    // Moved by the pixel difference, so the base's anchors do not matter.
    base->anchoredPosition += (event.position - base->screenRect().center()) / PixelsPerUnit();
  }
  // A floating stick is centred on the finger itself, so its press starts with no deflection.
  centre_ = floating ? event.position : (base ? base->screenRect() : context.rect).center();
  Follow(event.position);
  return true;
}

void Joystick::OnPointerMove(const PointerEvent& event, const PointerContext&) {
  if (pointer_ == event.pointer) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event, const PointerContext&) {
  if (pointer_ == event.pointer) LetGo();
}

void Joystick::OnDisabled() { LetGo(); }

void Joystick::Follow(Vector2 position) {
  const float reach = radius * PixelsPerUnit();
  Vector2 offset = position - centre_;
  if (offset.magnitude() > reach) offset = offset.normalized() * reach;
  if (knob) knob->anchoredPosition = knob_rest_ + offset / PixelsPerUnit();
  const Vector2 deflection = reach > 0.0f ? offset / reach : Vector2::zero();
  const float amount = deflection.magnitude();
  // The clamp keeps the divisor 1 - dead above zero, and a zero amount takes the first branch
  // before anything is divided by it. With a dead zone of 0.1, an amount of 0.55 gives (0.55 -
  // 0.1) / 0.9 = 0.5, and a full 1 still gives 1.
  const float dead = Math::Clamp(deadZone, 0.0f, 0.99f);
  // Past the dead zone the value starts again from 0, so it never jumps.
  value_ =
      amount <= dead ? Vector2::zero() : deflection * ((amount - dead) / (1.0f - dead) / amount);
  Controls().SetAxis(horizontalAxis, source_, value_.x);
  Controls().SetAxis(verticalAxis, source_, value_.y);
}

void Joystick::LetGo() {
  // Without a finger no rest positions were noted for this press, so disabling an untouched stick
  // must not write them back.
  if (!pointer_) return;
  pointer_.reset();
  value_ = Vector2::zero();
  if (knob) knob->anchoredPosition = knob_rest_;
  if (base) base->anchoredPosition = base_rest_;
  Controls().ReleaseAll(source_);
}

float Joystick::PixelsPerUnit() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace engine

REFLECT_TYPE_NAMED(engine::Joystick, "Joystick") {
  type.Field("floating", &engine::Joystick::floating)
      .Field("radius", &engine::Joystick::radius)
      .Field("deadZone", &engine::Joystick::deadZone)
      .Field("base", &engine::Joystick::base)
      .Field("knob", &engine::Joystick::knob)
      .Field("horizontalAxis", &engine::Joystick::horizontalAxis)
      .Field("verticalAxis", &engine::Joystick::verticalAxis);
}
