/*
 * Runs the ad SDK for the game: it registers handlers, creates the banner and MREC views, and
 * keeps an interstitial and a rewarded ad loading in the background. OnStart starts the SDK, and
 * its initialised event sets up these formats in turn. From then on events drive the cycle: a
 * dismissed or undisplayable fullscreen ad asks for the next one at once, while a failed load is
 * retried after a growing delay. Doshowappopen is a separate path that decides, from stored values
 * and a random draw, whether an app-open ad is tried before the main game loads.
 */
#include "ads/ApplovinMasterScript.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/scenes.h"
#include "platform/shared_names.h"
#include "platform/store.h"

namespace {
const OperationName<ApplovinMasterScript> kLoadMainGame("LoadMainGame");
const OperationName<ApplovinMasterScript> kShowAppOpen("ShowAppOpen");
const OperationName<ApplovinMasterScript> kLoadInterstitial("LoadInterstitial");
const OperationName<ApplovinMasterScript> kLoadRewardedAd("LoadRewardedAd");

std::string CodeName(const AdErrorInfo& error) { return AdErrorCodeName(error.code); }
// 1 or a missing entry allows ads. In this class only ShowBanner and ShowMrec ask; the
// interstitial relies on AdsCaller checking first.
bool AdsAllowed() { return Prefs::GetInt("NO_GAME_ADS", 1) == 1; }
}  // namespace

// --- start-up ----------------------------------------------------------------

void ApplovinMasterScript::OnStart() {
  canloadscene = false;
  InitApplovinADs();
}

void ApplovinMasterScript::InitApplovinADs() {
  // Subscribed before Initialize, so the event finds its handler even if initialisation finishes
  // inside the call.
  AdSdk::Get().onInitialized.Add(this, &ApplovinMasterScript::OnSdkInitialized);
  AdSdk::Get().Initialize();
}

// Ad requests wait for this event because the setup calls below load or create ads, which need an
// initialised SDK. App-open gets only a hidden handler here; its first load comes from
// Doshowappopen.
void ApplovinMasterScript::OnSdkInitialized(const SdkConfiguration&) {
  Log::Info("Ad SDK initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
  AdSdk::Get().appOpen.hidden.Add(this, &ApplovinMasterScript::OnAppOpenDismissedEvent);
}

void ApplovinMasterScript::InitializeInterstitialAds() {
  FullscreenAdEvents& events = AdSdk::Get().interstitial;
  events.loaded.Add(this, &ApplovinMasterScript::OnInterstitialLoadedEvent);
  events.loadFailed.Add(this, &ApplovinMasterScript::OnInterstitialFailedEvent);
  events.displayFailed.Add(this, &ApplovinMasterScript::InterstitialFailedToDisplayEvent);
  events.hidden.Add(this, &ApplovinMasterScript::OnInterstitialDismissedEvent);
  events.revenuePaid.Add(this, &ApplovinMasterScript::OnInterstitialRevenuePaidEvent);
  // The first load goes last, once the handlers are attached, so its outcome reaches one of them
  // and starts the chain of reloads.
  LoadInterstitial();
}

void ApplovinMasterScript::InitializeRewardedAds() {
  RewardedAdEvents& events = AdSdk::Get().rewarded;
  events.loaded.Add(this, &ApplovinMasterScript::OnRewardedAdLoadedEvent);
  events.loadFailed.Add(this, &ApplovinMasterScript::OnRewardedAdFailedEvent);
  events.displayFailed.Add(this, &ApplovinMasterScript::OnRewardedAdFailedToDisplayEvent);
  events.displayed.Add(this, &ApplovinMasterScript::OnRewardedAdDisplayedEvent);
  events.clicked.Add(this, &ApplovinMasterScript::OnRewardedAdClickedEvent);
  events.hidden.Add(this, &ApplovinMasterScript::OnRewardedAdDismissedEvent);
  events.receivedReward.Add(this, &ApplovinMasterScript::OnRewardedAdReceivedRewardEvent);
  events.revenuePaid.Add(this, &ApplovinMasterScript::OnRewardedAdRevenuePaidEvent);
  LoadRewardedAd();
}

void ApplovinMasterScript::InitializeBannerAds() {
  ViewAdEvents& events = AdSdk::Get().banner;
  events.loaded.Add(this, &ApplovinMasterScript::OnBannerAdLoadedEvent);
  events.loadFailed.Add(this, &ApplovinMasterScript::OnBannerAdFailedEvent);
  events.clicked.Add(this, &ApplovinMasterScript::OnBannerAdClickedEvent);
  events.revenuePaid.Add(this, &ApplovinMasterScript::OnBannerAdRevenuePaidEvent);
  // Created after the handlers are attached, so an early load result is not missed.
  AdSdk::Get().CreateBanner(BannerAdUnitId, AdViewPosition::TopCenter);
  AdSdk::Get().SetBannerBackgroundColor(BannerAdUnitId, Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void ApplovinMasterScript::InitializeMRecAds() {
  ViewAdEvents& events = AdSdk::Get().mrec;
  events.loaded.Add(this, &ApplovinMasterScript::OnMRecAdLoadedEvent);
  events.loadFailed.Add(this, &ApplovinMasterScript::OnMRecAdFailedEvent);
  events.clicked.Add(this, &ApplovinMasterScript::OnMRecAdClickedEvent);
  events.revenuePaid.Add(this, &ApplovinMasterScript::OnMRecAdRevenuePaidEvent);
  AdSdk::Get().CreateMRec(MRecAdUnitId, AdViewPosition::BottomLeft);
}

// --- operations ----------------------------------------------------------------

void ApplovinMasterScript::ShowInterstitial() {
  // With no ad ready the request is dropped, not queued. No load is started here either, since the
  // failure and dismissal handlers already ask for the next ad.
  if (AdSdk::Get().IsInterstitialReady(InterstitialAdUnitId)) {
    Log::Info("Inter Showing");
    AdSdk::Get().ShowInterstitial(InterstitialAdUnitId);
  } else {
    Log::Info("Inter Ad not ready");
  }
}

void ApplovinMasterScript::LoadInterstitial() {
  Log::Info("Inter Loading...");
  AdSdk::Get().LoadInterstitial(InterstitialAdUnitId);
}

// Showing the ad grants nothing by itself; the reward comes later, through
// OnRewardedAdReceivedRewardEvent.
void ApplovinMasterScript::ShowRewardedAd() {
  if (AdSdk::Get().IsRewardedAdReady(RewardedAdUnitId)) {
    Log::Info("Rewarded Showing");
    AdSdk::Get().ShowRewardedAd(RewardedAdUnitId);
  } else {
    Log::Info("Rewarded Ad not ready");
  }
}

void ApplovinMasterScript::LoadRewardedAd() {
  Log::Info("Rewarded Loading...");
  AdSdk::Get().LoadRewardedAd(RewardedAdUnitId);
}

bool ApplovinMasterScript::isRewardReady() { return AdSdk::Get().IsRewardedAdReady(RewardedAdUnitId); }

void ApplovinMasterScript::ShowBanner() {
  if (AdsAllowed()) AdSdk::Get().ShowBanner(BannerAdUnitId);
}

void ApplovinMasterScript::HideBanner() { AdSdk::Get().HideBanner(BannerAdUnitId); }

void ApplovinMasterScript::ShowMrec() {
  if (AdsAllowed()) AdSdk::Get().ShowMRec(MRecAdUnitId);
}

void ApplovinMasterScript::HideMrec() { AdSdk::Get().HideMRec(MRecAdUnitId); }

void ApplovinMasterScript::LoadAppopen() { AdSdk::Get().LoadAppOpenAd(AppOpenAdUnitId); }

void ApplovinMasterScript::ShowAppOpen() {
  AdSdk::Get().ShowAppOpenAd(AppOpenAdUnitId);
  // The scene change hangs on this timer, not on the ad's hidden event, so it is due 1 second
  // after the show request whether or not an ad appeared. If the show call throws, this line is
  // not reached.
  Invoke(kLoadMainGame, 1.0f);
}

void ApplovinMasterScript::showAPpOpen() {
  try {
    ShowAppOpen();
  } catch (...) {
    // A failed show must not keep the app on the splash.
  }
  // Outside the try, so the scene load is also scheduled when ShowAppOpen threw before reaching
  // its own Invoke.
  Invoke(kLoadMainGame, 1.0f);
}

void ApplovinMasterScript::Doshowappopen() {
  // RemoveAds is a separate key from NO_GAME_ADS. This return comes before the counter, so
  // launches with it set are not counted.
  if (Prefs::GetInt("RemoveAds", 0) != 0) {
    Invoke(kLoadMainGame, 1.0f);
    return;
  }
  // A missing key reads as 0, so the first counted launch gives 1 and goes straight to the game;
  // the second gives 2 and reaches the draw. Storing the count before branching keeps it right on
  // both paths.
  const int count = Prefs::GetInt("AppLaunchCount", 0) + 1;
  Prefs::SetInt("AppLaunchCount", count);
  if (count == 1) {
    Invoke(kLoadMainGame, 1.0f);
    return;
  }
  const int r = Random::Range(1, 5);
  Log::Info("App launch count: " + Format::Str(count) + " | Random number: " + Format::Str(r));
  // Only a draw of 2 with showappopen set tries the ad: loading starts now, the show follows after
  // 6 seconds, and ShowAppOpen schedules the scene 1 second later, about 7 seconds in all. The
  // wait gives the ad time to load. Any other outcome schedules the scene after 1 second.
  if (r == 2 && showappopen) {
    LoadAppopen();
    Invoke(kShowAppOpen, 6.0f);
  } else {
    Invoke(kLoadMainGame, 1.0f);
  }
}

// Each branch of Doshowappopen leads here through a timer; a new branch that schedules nothing
// would leave the player on the splash.
void ApplovinMasterScript::LoadMainGame() { SceneManager::LoadSceneAsync(1); }

void ApplovinMasterScript::TrackAdRevenue(const std::string&, const AdInfo&) {}

// --- back-off ----------------------------------------------------------------

float ApplovinMasterScript::RetryDelay(int& attempts) {
  // Raised through the reference before use, so the caller's counter holds the run of failures:
  // the first gives 1 << 1 = 2 seconds, the second 4, the third 8. The exponent stops at 6, so
  // from the sixth failure on the delay stays at 64 seconds, and the shift stays within int
  // however high the counter goes.
  attempts = attempts + 1;
  return static_cast<float>(1 << std::min(6, attempts));
}

// --- interstitial events ----------------------------------------------------------

void ApplovinMasterScript::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  Log::Info("Interstitial loaded");
  // A successful load ends the run of failures, so the next failure waits 2 seconds again.
  interstitialRetryAttempt = 0;
}

void ApplovinMasterScript::OnInterstitialFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  // RetryDelay advances the counter, so call it once per failure and reuse the result for both the
  // log and the timer.
  const float delay = RetryDelay(interstitialRetryAttempt);
  Log::Info("Inter Load failed: " + CodeName(errorInfo) + "\nRetrying in " +
            Format::Str(static_cast<int>(delay)) + "s...");
  Log::Info("Interstitial failed to load with error code: " + CodeName(errorInfo));
  Invoke(kLoadInterstitial, delay);
}

void ApplovinMasterScript::InterstitialFailedToDisplayEvent(const std::string&, const AdErrorInfo& errorInfo,
                                                            const AdInfo&) {
  Log::Info("Interstitial failed to display with error code: " + CodeName(errorInfo));
  // No back-off here: the load had succeeded and only the display failed, so a replacement is
  // requested at once and the counter is left alone.
  LoadInterstitial();
}

void ApplovinMasterScript::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
  Log::Info("Interstitial dismissed");
  // A fullscreen ad is used up once shown; asking for the next one on closing gives it time to
  // load before it is wanted.
  LoadInterstitial();
}

void ApplovinMasterScript::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo&) {
  Log::Info("Interstitial revenue paid");
  AdSdk::Get().GetSdkConfiguration();
}

// --- rewarded events ----------------------------------------------------------

void ApplovinMasterScript::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
  Log::Info("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void ApplovinMasterScript::OnRewardedAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  // Uses its own counter, so failed interstitial loads do not lengthen the wait for rewarded ads.
  const float delay = RetryDelay(rewardedRetryAttempt);
  Log::Info("Rewarded Load failed: " + CodeName(errorInfo) + "\nRetrying in " +
            Format::Str(static_cast<int>(delay)) + "s...");
  Log::Info("Rewarded ad failed to load with error code: " + CodeName(errorInfo));
  Invoke(kLoadRewardedAd, delay);
}

void ApplovinMasterScript::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo& errorInfo,
                                                            const AdInfo&) {
  Log::Info("Rewarded ad failed to display with error code: " + CodeName(errorInfo));
  LoadRewardedAd();
}

void ApplovinMasterScript::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
  Log::Info("Rewarded ad displayed");
}

void ApplovinMasterScript::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
  Log::Info("Rewarded ad clicked");
}

void ApplovinMasterScript::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
  Log::Info("Rewarded ad dismissed");
  // Reloading follows dismissal rather than the reward, so a player who closes the ad early still
  // gets another one later.
  LoadRewardedAd();
}

void ApplovinMasterScript::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
  // The one place where rewardEvent is invoked; display, click and dismissal grant nothing. The
  // reward's own data is ignored, so listeners decide what the player gets.
  rewardEvent.Invoke();
  Log::Info("Rewarded ad received reward");
}

void ApplovinMasterScript::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  Log::Info("Rewarded ad revenue paid");
  AdSdk::Get().GetSdkConfiguration();
}

// --- banner and MREC events ----------------------------------------------------------

void ApplovinMasterScript::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
  Log::Info("Banner ad loaded");
}

void ApplovinMasterScript::OnBannerAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  // Only logged, with no retry timer or counter as the fullscreen formats have; the MREC failure
  // handler does the same.
  Log::Info("Banner ad failed to load with error code: " + CodeName(errorInfo));
}

void ApplovinMasterScript::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
  Log::Info("Banner ad clicked");
}

void ApplovinMasterScript::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  Log::Info("Banner ad revenue paid");
  AdSdk::Get().GetSdkConfiguration();
}

void ApplovinMasterScript::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
  Log::Info("MRec ad loaded");
}

void ApplovinMasterScript::OnMRecAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  Log::Info("MRec ad failed to load with error code: " + CodeName(errorInfo));
}

void ApplovinMasterScript::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {
  Log::Info("MRec ad clicked");
}

void ApplovinMasterScript::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  Log::Info("MRec ad revenue paid");
  AdSdk::Get().GetSdkConfiguration();
}

// Requests the next app-open ad as soon as one is closed.
void ApplovinMasterScript::OnAppOpenDismissedEvent(const std::string&, const AdInfo&) { LoadAppopen(); }

// These strings are the names seen through reflection, unusual spellings included, so renaming a
// C++ member need not change them. LoadMainGame, ShowAppOpen, LoadInterstitial and LoadRewardedAd
// also appear in the OperationName constants used for timers; keep both places in step.
REFLECT_TYPE(ApplovinMasterScript) {
  type.StaticField("instance", &ApplovinMasterScript::instance)
      .Field("MaxSdkKey", &ApplovinMasterScript::MaxSdkKey)
      .Field("InterstitialAdUnitId", &ApplovinMasterScript::InterstitialAdUnitId)
      .Field("RewardedAdUnitId", &ApplovinMasterScript::RewardedAdUnitId)
      .Field("BannerAdUnitId", &ApplovinMasterScript::BannerAdUnitId)
      .Field("MRecAdUnitId", &ApplovinMasterScript::MRecAdUnitId)
      .Field("AppOpenAdUnitId", &ApplovinMasterScript::AppOpenAdUnitId)
      .Field("interstitialRetryAttempt", &ApplovinMasterScript::interstitialRetryAttempt)
      .Field("rewardedRetryAttempt", &ApplovinMasterScript::rewardedRetryAttempt)
      .Field("showappopen", &ApplovinMasterScript::showappopen)
      .Field("levelselectionInter", &ApplovinMasterScript::levelselectionInter)
      .Field("mainmenuInter", &ApplovinMasterScript::mainmenuInter)
      .Field("dorvselectioninter", &ApplovinMasterScript::dorvselectioninter)
      .Field("rewardedadcanvas", &ApplovinMasterScript::rewardedadcanvas)
      .Field("canloadscene", &ApplovinMasterScript::canloadscene)
      .Operation("ShowInterstitial", &ApplovinMasterScript::ShowInterstitial)
      .Operation("LoadInterstitial", &ApplovinMasterScript::LoadInterstitial)
      .Operation("ShowRewardedAd", &ApplovinMasterScript::ShowRewardedAd)
      .Operation("LoadRewardedAd", &ApplovinMasterScript::LoadRewardedAd)
      .Operation("isRewardReady", &ApplovinMasterScript::isRewardReady)
      .Operation("ShowBanner", &ApplovinMasterScript::ShowBanner)
      .Operation("HideBanner", &ApplovinMasterScript::HideBanner)
      .Operation("ShowMrec", &ApplovinMasterScript::ShowMrec)
      .Operation("HideMrec", &ApplovinMasterScript::HideMrec)
      .Operation("LoadAppopen", &ApplovinMasterScript::LoadAppopen)
      .Operation("ShowAppOpen", &ApplovinMasterScript::ShowAppOpen)
      .Operation("showAPpOpen", &ApplovinMasterScript::showAPpOpen)
      .Operation("Doshowappopen", &ApplovinMasterScript::Doshowappopen)
      .Operation("LoadMainGame", &ApplovinMasterScript::LoadMainGame);
}
