#pragma once
// Spins its object about its own vertical axis at 50 degrees per second.
#include "platform/component.h"

class Rotation : public Component {
 protected:
  void OnFrame() override;
};
