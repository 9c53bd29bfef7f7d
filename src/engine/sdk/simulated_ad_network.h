#pragma once
// A local stand-in for an ad network. It answers every request after the
// configured latencies, fills loads from its own seeded generator and delivers
// all events from Update on the game thread; it reads no clock and starts no
// thread, so a run is reproducible.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/ad_format.h"
#include "engine/sdk/ad_network_settings.h"
#include "engine/sdk/timed_queue.h"
#include "platform/ads.h"

namespace engine {

struct FullscreenAdView {
  AdFormat format;
  std::string unit;
  double seconds_left;
};

// A created banner or MREC; MRECs keep the transparent background.
struct AdViewState {
  AdFormat format;
  std::string unit;
  AdViewPosition position;
  Color background = Color::clear();
  bool loading = false;
  bool loaded = false;
  std::uint64_t attempts = 0;  // loads started; a retry is due only if none started since its failure
  bool shown = false;  // asked to show; visible once loaded
  bool visible() const { return shown && loaded; }
};

class SimulatedAdNetwork final : public AdSdk {
 public:
  explicit SimulatedAdNetwork(AdNetworkSettings settings = {});
  ~SimulatedAdNetwork() override;

  // Applies to requests made from now on; a changed seed restarts the fill draws.
  void Configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& settings() const { return settings_; }

  // Once a frame with the unscaled loop time: delivers every event due by `now`.
  void Update(double now);

  // What the renderer draws.
  std::optional<FullscreenAdView> ShowingFullscreen() const;
  const std::vector<AdViewState>& Views() const { return views_; }
  // The person pressed the close control: the view ends now, rewarded only if
  // its full length had passed.
  void CloseFullscreen();
  // The person tapped the showing fullscreen ad or a visible view.
  void Click(AdFormat format, const std::string& unit);

  // AdSdk. The show defaults repeat the interface's, as defaults follow the static type.
  void Initialize() override;
  SdkConfiguration GetSdkConfiguration() const override { return configuration_; }

  void LoadInterstitial(const std::string& adUnit) override;
  bool IsInterstitialReady(const std::string& adUnit) const override;
  void ShowInterstitial(const std::string& adUnit, const std::string& placement = "",
                        const std::string& customData = "") override;
  void LoadRewardedAd(const std::string& adUnit) override;
  bool IsRewardedAdReady(const std::string& adUnit) const override;
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement = "",
                      const std::string& customData = "") override;
  void LoadAppOpenAd(const std::string& adUnit) override;
  bool IsAppOpenAdReady(const std::string& adUnit) const override;
  void ShowAppOpenAd(const std::string& adUnit, const std::string& placement = "",
                     const std::string& customData = "") override;

  void CreateBanner(const std::string& adUnit, AdViewPosition position) override;
  void ShowBanner(const std::string& adUnit) override;
  void HideBanner(const std::string& adUnit) override;
  void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
  void CreateMRec(const std::string& adUnit, AdViewPosition position) override;
  void ShowMRec(const std::string& adUnit) override;
  void HideMRec(const std::string& adUnit) override;

 private:
  enum class LoadState { Idle, Loading, Ready };
  struct Showing {
    std::uint64_t id;
    AdFormat format;
    std::string unit;
    std::string placement;
    double ends_at;
  };

  void Load(AdFormat format, const std::string& unit);
  bool IsReady(AdFormat format, const std::string& unit) const;
  void Show(AdFormat format, const std::string& unit, const std::string& placement);
  void Finish(std::uint64_t view_id, bool ran_to_end);

  void CreateView(AdFormat format, const std::string& unit, AdViewPosition position);
  // `started`: when the load was asked for, or its retry was due.
  void LoadView(AdViewState& view, double started);
  void SetViewShown(AdFormat format, const std::string& unit, bool shown);
  AdViewState* FindView(AdFormat format, const std::string& unit);

  // Empty when the load fills; drawn when the load is asked for.
  std::optional<AdErrorInfo> DrawLoadFailure();
  AdInfo InfoFor(const std::string& unit, const std::string& placement = "") const;
  FullscreenAdEvents& FullscreenEvents(AdFormat format);
  ViewAdEvents& ViewEvents(AdFormat format);

  AdNetworkSettings settings_;
  std::mt19937_64 fill_draws_;
  TimedQueue queue_;
  double now_ = 0.0;
  bool initialize_called_ = false;
  SdkConfiguration configuration_;
  std::map<std::pair<AdFormat, std::string>, LoadState> load_states_;
  std::optional<Showing> showing_;
  std::uint64_t next_view_id_ = 0;
  std::vector<AdViewState> views_;
};

}  // namespace engine
