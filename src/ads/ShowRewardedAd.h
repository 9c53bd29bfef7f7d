#pragma once
// The rewarded overlay that also brings the banner back when it closes.
#include "ads/ShowRewardedAdsApplovin.h"

class ShowRewardedAd : public ShowRewardedAdsApplovin {
 protected:
  void OnDisabled() override;
};
