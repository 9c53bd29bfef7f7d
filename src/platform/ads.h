#pragma once
// The ad mediation SDK: fullscreen formats (interstitial, rewarded, app-open)
// that are loaded, tested for readiness and shown, and view formats (banner,
// MREC) that are created at a screen position and shown or hidden. Every event
// is delivered on the game thread.
#include <string>

#include "platform/math.h"
#include "platform/notification.h"

enum class AdErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
};
const char* AdErrorCodeName(AdErrorCode code);

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

// Each handler gets the ad unit first.
struct FullscreenAdEvents {
  Notification<const std::string&, const AdInfo&> loaded;
  Notification<const std::string&, const AdErrorInfo&> loadFailed;
  Notification<const std::string&, const AdInfo&> displayed;
  Notification<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
  Notification<const std::string&, const AdInfo&> clicked;
  Notification<const std::string&, const AdInfo&> hidden;
  Notification<const std::string&, const AdInfo&> revenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
  // Only for a view that ran to its end; comes before `hidden`.
  Notification<const std::string&, const AdReward&, const AdInfo&> receivedReward;
};

struct ViewAdEvents {
  Notification<const std::string&, const AdInfo&> loaded;
  Notification<const std::string&, const AdErrorInfo&> loadFailed;
  Notification<const std::string&, const AdInfo&> clicked;
  Notification<const std::string&, const AdInfo&> revenuePaid;
};

class AdSdk {
 public:
  // The implementation the runtime installed.
  static AdSdk& Get();

  AdSdk() = default;
  virtual ~AdSdk() = default;
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  Notification<const SdkConfiguration&> onInitialized;
  FullscreenAdEvents interstitial;
  RewardedAdEvents rewarded;
  FullscreenAdEvents appOpen;
  ViewAdEvents banner;
  ViewAdEvents mrec;

  // A second call while initialising or initialised does nothing.
  virtual void Initialize() = 0;
  virtual SdkConfiguration GetSdkConfiguration() const = 0;

  // A load while one is pending, or while the unit is ready, is ignored.
  virtual void LoadInterstitial(const std::string& adUnit) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
  virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement = "",
                                const std::string& customData = "") = 0;

  virtual void LoadRewardedAd(const std::string& adUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement = "",
                              const std::string& customData = "") = 0;

  virtual void LoadAppOpenAd(const std::string& adUnit) = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnit) const = 0;
  virtual void ShowAppOpenAd(const std::string& adUnit, const std::string& placement = "",
                             const std::string& customData = "") = 0;

  // Creating starts the view's load; a shown view is visible once loaded.
  virtual void CreateBanner(const std::string& adUnit, AdViewPosition position) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;
  virtual void HideBanner(const std::string& adUnit) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;

  virtual void CreateMRec(const std::string& adUnit, AdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnit) = 0;
  virtual void HideMRec(const std::string& adUnit) = 0;
};
