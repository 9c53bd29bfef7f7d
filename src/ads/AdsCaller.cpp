/*
 * Passes ad requests from the game to the ApplovinMasterScript instance, reading the stored switch
 * afresh on each show or hide so that a change takes effect at the next call. The reward check
 * skips that switch. The three notification methods only invoke static notifications, so listeners
 * need no AdsCaller object.
 */
#include "ads/AdsCaller.h"

#include "ads/ApplovinMasterScript.h"
#include "app/GameSettings.h"
#include "platform/reflect.h"
#include "platform/scenes.h"
#include "platform/store.h"

namespace {
// The value 1 allows ads and is also the default, so a fresh install shows them; any other value,
// 0 included, turns them off.
bool AdsAllowed() { return Prefs::GetInt("NO_GAME_ADS", 1) == 1; }
ApplovinMasterScript& Controller() { return ApplovinMasterScript::Instance(); }
}  // namespace

void AdsCaller::OnStart() {
  // A copy taken once at start; the show and hide methods read the store, not this field.
  adsStatus = Prefs::GetInt("NO_GAME_ADS", 1);
  GameSettings::sceneName = SceneManager::activeSceneName();
}

void AdsCaller::ShowInterstitialAd() {
  if (AdsAllowed()) Controller().ShowInterstitial();
}

void AdsCaller::ShowBanner() {
  if (AdsAllowed()) Controller().ShowBanner();
}

void AdsCaller::HideBanner() {
  if (AdsAllowed()) Controller().HideBanner();
}

void AdsCaller::ShowRectBanner() {
  if (AdsAllowed()) Controller().ShowMrec();
}

void AdsCaller::HideRectBanner() {
  if (AdsAllowed()) Controller().HideMrec();
}

void AdsCaller::ShowADS() {
  ShowInterstitialAd();
  ShowBanner();
  ShowRectBanner();
}

void AdsCaller::HideADS() {
  ShowBanner();
  HideRectBanner();
}

bool AdsCaller::CheckRewardedVideo() { return Controller().isRewardReady(); }

void AdsCaller::_Addcash() { _addcash.Invoke(); }
void AdsCaller::_AddGold() { _addGold.Invoke(); }
void AdsCaller::Retrive() { _retrive.Invoke(); }

REFLECT_TYPE(AdsCaller) {
  type.StaticField("instance", &AdsCaller::instance)
      .Field("adsStatus", &AdsCaller::adsStatus)
      .Operation("ShowInterstitialAd", &AdsCaller::ShowInterstitialAd)
      .Operation("ShowBanner", &AdsCaller::ShowBanner)
      .Operation("HideBanner", &AdsCaller::HideBanner)
      .Operation("ShowRectBanner", &AdsCaller::ShowRectBanner)
      .Operation("HideRectBanner", &AdsCaller::HideRectBanner)
      .Operation("ShowADS", &AdsCaller::ShowADS)
      .Operation("HideADS", &AdsCaller::HideADS)
      .Operation("CheckRewardedVideo", &AdsCaller::CheckRewardedVideo)
      .Operation("_Addcash", &AdsCaller::_Addcash)
      .Operation("_AddGold", &AdsCaller::_AddGold)
      .Operation("Retrive", &AdsCaller::Retrive);
}
