/*
 * Plays the overlay as a sequence lasting about eight seconds, whose last step deactivates its own
 * object.
 */
#include "ads/ShowRewardedAdsApplovin.h"

#include "ads/ApplovinMasterScript.h"
#include "platform/reflect.h"
#include "platform/time.h"

void ShowRewardedAdsApplovin::OnEnabled() {
  ApplovinMasterScript::Instance().HideMrec();
  StartSequence(LoadAndShow());
  // A paused game may have stopped time; the waits must still run.
  Time::setTimeScale(1.0f);
}

void ShowRewardedAdsApplovin::OnDisabled() { Time::setTimeScale(1.0f); }

Sequence ShowRewardedAdsApplovin::LoadAndShow() {
  ApplovinMasterScript::Instance().LoadRewardedAd();
  // The wait is fixed: the show request goes out after 6 s whether or not the load has finished.
  co_await Wait(6.0f);
  ApplovinMasterScript::Instance().ShowRewardedAd();
  co_await Wait(2.0f);
  gameObject().SetActive(false);
}

REFLECT_TYPE(ShowRewardedAdsApplovin) {}
