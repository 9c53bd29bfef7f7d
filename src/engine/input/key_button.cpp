/*
 * Tracks the fingers on a button so that the first one down presses the control and the last one
 * up releases it. The tint follows the same two steps: Press saves the image's colour and Release
 * puts it back.
 */
#include "engine/input/key_button.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace engine {

namespace {
Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
}  // namespace

bool KeyButton::OnPointerDown(const PointerEvent& event, const PointerContext&) {
  pointers_.push_back(event.pointer);
  if (pointers_.size() == 1) Press();
  return true;
}

void KeyButton::OnPointerUp(const PointerEvent& event, const PointerContext&) {
  std::erase(pointers_, event.pointer);
  if (pointers_.empty()) Release();
}

// An untouched button returns early, because released_color_ holds a meaningful colour only after
// a press.
void KeyButton::OnDisabled() {
  if (pointers_.empty()) return;
  pointers_.clear();
  Release();
}

void KeyButton::Press() {
  if (button.empty())
    Controls().Press(key, source_);
  else
    Controls().PressButton(button, source_);
  if (Image* image = gameObject().GetComponent<Image>()) {
    // Saved afresh at each press, so the tint multiplies the current colour: a red of 0.5 shows as
    // 0.35 with the default 0.7.
    released_color_ = image->color;
    image->color = Tinted(released_color_, pressedColor);
  }
}

void KeyButton::Release() {
  Controls().ReleaseAll(source_);
  if (Image* image = gameObject().GetComponent<Image>()) image->color = released_color_;
}

}  // namespace engine

REFLECT_TYPE_NAMED(engine::KeyButton, "KeyButton") {
  type.Field("key", &engine::KeyButton::key)
      .Field("button", &engine::KeyButton::button)
      .Field("pressedColor", &engine::KeyButton::pressedColor);
}
