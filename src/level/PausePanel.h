#pragma once
// Opens and closes its child popup panels together, after a short delay,
// with its own background image.
#include "platform/component.h"

class PausePanel : public Component {
 public:
  int index = 0;

  void Toggle();

 private:
  Sequence ToggleChildren();
};
