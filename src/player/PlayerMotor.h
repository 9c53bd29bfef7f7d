#pragma once
// A minimal walker for a character-controller capsule on the engine's
// standard movement axes.
#include "platform/component.h"
#include "platform/physics.h"

class PlayerMotor : public Component {
 public:
  Handle<CharacterController> mController;
  float speed = 0.0f;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
