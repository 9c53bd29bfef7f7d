#pragma once
// The ad front: banner, MREC and interstitial requests gated by the stored
// switch "NO_GAME_ADS", and the game-wide add-cash and add-gold notifications.
#include "app/SingletonManager.h"
#include "platform/notification.h"

using AddCash = Notification<>;
using RETRIVE = Notification<>;

class AdsCaller : public SingletonManager<AdsCaller> {
 public:
  static inline AddCash _addcash;
  static inline AddCash _addGold;
  static inline RETRIVE _retrive;
  int adsStatus = 1;

  void ShowInterstitialAd();
  void ShowBanner();
  void HideBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void ShowADS();
  void HideADS();
  bool CheckRewardedVideo();
  void _Addcash();
  void _AddGold();
  void Retrive();

 protected:
  void OnStart() override;
};
