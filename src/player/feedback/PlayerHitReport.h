#pragma once
// On the player: tells the HUD's hit flash which side an enemy bullet that
// strikes the player came from. The damage itself is the controller's.
#include "platform/component.h"
#include "platform/physics.h"

class PlayerHitReport : public Component {
 protected:
  void OnContactBegin(const Collision& collision) override;
};
