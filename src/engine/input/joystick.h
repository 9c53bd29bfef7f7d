#pragma once
// The on-screen movement stick. Fixed, its centre is the base's centre (its
// own rectangle's without a base); floating, the base jumps to where the
// finger lands inside the stick's rectangle and goes back on release. The
// knob follows the finger up to `radius`; the stick's axes read the knob's
// offset, −1 to 1, with the dead zone read as 0.
#include <optional>
#include <string>

#include "engine/input/control_state.h"
#include "engine/ui/pointer.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace engine {

class Joystick : public Component, public PointerTarget {
 public:
  bool floating = false;
  float radius = 100.0f;  // canvas units
  float deadZone = 0.1f;  // fraction of the radius
  Handle<UiRect> base;
  Handle<UiRect> knob;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  Vector2 value() const { return value_; }

  // A second finger is declined, so it reaches what lies beneath.
  bool OnPointerDown(const PointerEvent& event, const PointerContext& context) override;
  void OnPointerMove(const PointerEvent& event, const PointerContext& context) override;
  void OnPointerUp(const PointerEvent& event, const PointerContext& context) override;

 protected:
  void OnDisabled() override;

 private:
  void Follow(Vector2 position);
  void LetGo();
  float PixelsPerUnit() const;

  ControlSource source_{SourceKind::Screen};
  std::optional<int> pointer_;
  Vector2 centre_;  // pixels
  Vector2 value_;
  Vector2 base_rest_;
  Vector2 knob_rest_;
};

}  // namespace engine
