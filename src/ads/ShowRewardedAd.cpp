/*
 * Extends the overlay's closing step: the base restores the time scale, then the banner returns
 * unless the stored RemoveAds value is non-zero.
 */
#include "ads/ShowRewardedAd.h"

#include "ads/ApplovinMasterScript.h"
#include "platform/reflect.h"
#include "platform/store.h"

void ShowRewardedAd::OnDisabled() {
  ShowRewardedAdsApplovin::OnDisabled();
  if (Prefs::GetInt("RemoveAds", 0) == 0) ApplovinMasterScript::Instance().ShowBanner();
}

REFLECT_TYPE(ShowRewardedAd) { type.Base<ShowRewardedAdsApplovin>(); }
