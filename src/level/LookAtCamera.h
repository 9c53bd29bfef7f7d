#pragma once
// A billboard: mirrored on its own X axis, it keeps facing the main camera
// (text drawn toward the viewer reads the right way round).
#include "platform/component.h"

class LookAtCamera : public Component {
 protected:
  void OnStart() override;
  void OnFrame() override;
};
