#pragma once
// The rewarded overlay: activating its object loads a rewarded video, waits,
// shows it, waits and closes itself. Time runs at scale 1 meanwhile.
#include "platform/component.h"

class ShowRewardedAdsApplovin : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Sequence LoadAndShow();
};
