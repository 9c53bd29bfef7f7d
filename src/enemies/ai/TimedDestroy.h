#pragma once
// Removes an item spawned where a soldier died, after the class-wide delay
// that the soldiers' AIData last published when it was attached.
#include "platform/component.h"

namespace Brindo::Zelmar::Enemy {

class TimedDestroy : public Component {
 public:
  TimedDestroy();

  float _delay = 0.0f;

 protected:
  void OnStart() override;
};

}  // namespace Brindo::Zelmar::Enemy
