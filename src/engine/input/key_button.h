#pragma once
// An on-screen button that holds a virtual key (or, when `button` names one,
// a named button such as "Jump") while any finger presses it, even one that
// slides off, until that finger lifts. Its object's Image shows the press,
// multiplied by pressedColor.
#include <string>
#include <vector>

#include "engine/input/control_state.h"
#include "engine/ui/pointer.h"
#include "platform/component.h"
#include "platform/input.h"

namespace engine {

class KeyButton : public Component, public PointerTarget {
 public:
  VirtualKey key = VirtualKey::F;
  std::string button;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};

  bool isPressed() const { return !pointers_.empty(); }
  bool OnPointerDown(const PointerEvent& event, const PointerContext& context) override;
  void OnPointerUp(const PointerEvent& event, const PointerContext& context) override;

 protected:
  void OnDisabled() override;

 private:
  void Press();
  void Release();

  ControlSource source_{SourceKind::Screen};
  std::vector<int> pointers_;
  Color released_color_;
};

}  // namespace engine
