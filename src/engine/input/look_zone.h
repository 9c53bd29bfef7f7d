#pragma once
// The on-screen look drag: the finger dragging over it moves "Mouse X" and
// "Mouse Y" by its motion in canvas units times `scale`, for the frame the
// motion arrived in. With several fingers on it the first one looks; when it
// lifts, the next one still down takes over.
#include <string>
#include <vector>

#include "engine/ui/pointer.h"
#include "platform/component.h"

namespace engine {

class LookZone : public Component, public PointerTarget {
 public:
  float scale = 0.01f;
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";

  bool OnPointerDown(const PointerEvent& event, const PointerContext& context) override;
  void OnPointerMove(const PointerEvent& event, const PointerContext& context) override;
  void OnPointerUp(const PointerEvent& event, const PointerContext& context) override;

 protected:
  void OnDisabled() override;

 private:
  void Look(const PointerEvent& event);

  std::vector<int> pointers_;  // in the order they touched
};

}  // namespace engine
