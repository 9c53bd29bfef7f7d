#pragma once
// Tells the soldiers' own health system of the player's defeat: when the
// game's player health runs out, the player's PlayerHealthManager is damaged
// by all it has left, once per defeat (again after a continue).
#include "platform/component.h"

class PlayerDeathRelay : public Component {
 protected:
  void OnFrame() override;

 private:
  bool relayed_ = false;
};
