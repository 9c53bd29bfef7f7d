#pragma once
// Placed in a scene that is looked around with the mouse (the gameplay scene):
// while one is enabled, a click on the game view that no widget takes
// captures the mouse.
#include "platform/component.h"

namespace engine {

class PointerCapture : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

bool PointerCaptureWanted();

}  // namespace engine
