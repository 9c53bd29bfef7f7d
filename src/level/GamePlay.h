#pragma once
// Advances the level clock once per frame while it runs.
#include "platform/component.h"

class GamePlay : public Component {
 public:
  void Timer();

 protected:
  void OnFrame() override;
};
