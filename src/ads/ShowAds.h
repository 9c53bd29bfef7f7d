#pragma once
// Keeps the MREC on screen while the panel that carries it is active.
#include "platform/component.h"

class ShowAds : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};
