#pragma once
// Turns its object about its own vertical axis at a set speed.
#include "platform/component.h"

class CameraRotation : public Component {
 public:
  float speed = 0.0f;  // degrees per second

 protected:
  void OnFrame() override;
};
