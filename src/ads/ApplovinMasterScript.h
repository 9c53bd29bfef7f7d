/*
 * Gathers ad loading, showing and SDK callbacks behind one singleton. Other components ask for ads
 * through the public methods, while the private handlers take the results per format.
 * FireBaseRemoteConfig copies the remote flags in first and then calls Doshowappopen, so on a
 * successful fetch the flags are settled by that call. The rewarded overlay calls LoadRewardedAd,
 * waits a fixed time and then calls ShowRewardedAd.
 */
#pragma once
// The one component that talks to the ad mediation SDK: initialises it, keeps
// interstitials and rewarded videos loaded with a capped back-off, carries the
// reward notification and makes the first scene change of the app.
#include <string>

#include "app/SingletonManager.h"
#include "platform/ads.h"
#include "platform/notification.h"

using RewardEvent = Notification<>;

class ApplovinMasterScript : public SingletonManager<ApplovinMasterScript> {
 public:
  std::string MaxSdkKey;
  std::string InterstitialAdUnitId = "ENTER_IOS_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_IOS_REWARD_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId = "ENTER_IOS_BANNER_AD_UNIT_ID_HERE";
  std::string MRecAdUnitId = "ENTER_IOS_MREC_AD_UNIT_ID_HERE";
  std::string AppOpenAdUnitId = "ENTER_IOS_APP_OPEN_AD_UNIT_ID_HERE";
  // Interstitials and rewarded videos count failures separately, so trouble with one format need
  // not lengthen the wait of the other. RetryDelay takes a counter by reference and can therefore
  // change it; by its doubling rule the sixth failure in a row reaches 64 s.
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  // FireBaseRemoteConfig overwrites this flag and the three below after activation. When its fetch
  // fails it leaves them untouched, so they must hold usable values beforehand.
  bool showappopen = false;
  bool levelselectionInter = false;
  bool mainmenuInter = false;
  bool dorvselectioninter = false;
  // Static, so subscriptions belong to the process and not to one instance of the component. It
  // has no arguments: listeners learn that a reward came, not its kind or amount.
  static inline RewardEvent rewardEvent;
  Handle<GameObject> rewardedadcanvas;
  bool canloadscene = false;

  void ShowInterstitial();
  void LoadInterstitial();
  void ShowRewardedAd();
  void LoadRewardedAd();
  bool isRewardReady();
  void ShowBanner();
  void HideBanner();
  void ShowMrec();
  void HideMrec();
  void LoadAppopen();
  void ShowAppOpen();
  void showAPpOpen();
  // FireBaseRemoteConfig makes this call last on its success and failure paths alike, so it must
  // work with flags that were never fetched.
  void Doshowappopen();
  void LoadMainGame();
  void TrackAdRevenue(const std::string& adUnitId, const AdInfo& adInfo);

 protected:
  void OnStart() override;

 private:
  void InitApplovinADs();
  void OnSdkInitialized(const SdkConfiguration& configuration);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();

  // Doubles the wait after each consecutive failure: 2, 4, ... 64 s.
  static float RetryDelay(int& attempts);

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
  // A display failure carries AdInfo as well as the error, because an ad had been loaded; a load
  // failure has only the error.
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                        const AdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                        const AdInfo& adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  // The reward has its own callback, apart from dismissal, so a closed video alone does not prove
  // that a reward was earned.
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                       const AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  void OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  void OnAppOpenDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
};
