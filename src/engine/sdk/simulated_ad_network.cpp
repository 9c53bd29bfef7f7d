/*
 * Plays the part of an ad network on a simulated clock: calls change state and queue callbacks,
 * and Update advances the time and runs those that are due. Fullscreen ads go from idle through
 * loading to ready, are used up by a show, and end in Finish. Banners and MRecs are lasting views
 * that reload until filled and earn an impression on becoming visible. Load failures come from a
 * seeded generator, so the same seed, settings and order of calls give the same fills.
 */
#include "engine/sdk/simulated_ad_network.h"

#include <algorithm>

#include "engine/base/trace.h"
#include "engine/sdk/active_ad_sdk.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr const char* kNetworkName = "Simulated";
const AdReward kReward{"reward", 1};

// Callers trace before invoking the matching event, so the trace shows a cause ahead of whatever
// its handlers trace.
void TraceAd(AdFormat format, const char* event, const std::string& unit,
             const AdErrorInfo* error = nullptr) {
  nlohmann::json fields{{"format", AdFormatName(format)}, {"event", event}, {"unit", unit}};
  if (error) fields["error"] = AdErrorCodeName(error->code);
  trace::Emit("ad", fields);
}

bool IsFullscreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
         format == AdFormat::AppOpen;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)), fill_draws_(settings_.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  UninstallAdSdk(this);
}

void SimulatedAdNetwork::Configure(const AdNetworkSettings& settings) {
  // Reseeding only on a new seed lets other settings change midway without restarting the sequence
  // of draws.
  if (settings.seed != settings_.seed) fill_draws_.seed(settings.seed);
  settings_ = settings;
}

void SimulatedAdNetwork::Update(double now) {
  // Time never runs backwards here: an earlier value is ignored. now_ is set before the queue
  // runs, so callbacks schedule follow-ups from the new time.
  now_ = std::max(now_, now);
  queue_.RunDue(now_);
}

std::optional<FullscreenAdView> SimulatedAdNetwork::ShowingFullscreen() const {
  if (!showing_) return std::nullopt;
  return FullscreenAdView{showing_->format, showing_->unit,
                          std::max(0.0, showing_->ends_at - now_)};
}

void SimulatedAdNetwork::Initialize() {
  if (initialize_called_) return;
  // Set at the call, not on completion, so a second call during the latency does not queue another
  // initialisation.
  initialize_called_ = true;
  queue_.Schedule(now_ + settings_.init_latency, [this] {
    // Settings are read when the callback runs, so a Configure during the latency decides what is
    // reported.
    configuration_ = SdkConfiguration{!settings_.offline, settings_.country_code};
    trace::Emit("ad", {{"event", "initialised"}});
    onInitialized.Invoke(configuration_);
  });
}

// Fullscreen formats.

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnit) {
  Load(AdFormat::Interstitial, adUnit);
}
bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
  return IsReady(AdFormat::Interstitial, adUnit);
}
// The unnamed third argument has no effect, here and in the other two fullscreen Show calls.
void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                          const std::string&) {
  Show(AdFormat::Interstitial, adUnit, placement);
}
void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnit) {
  Load(AdFormat::Rewarded, adUnit);
}
bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
  return IsReady(AdFormat::Rewarded, adUnit);
}
void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                                        const std::string&) {
  Show(AdFormat::Rewarded, adUnit, placement);
}
void SimulatedAdNetwork::LoadAppOpenAd(const std::string& adUnit) {
  Load(AdFormat::AppOpen, adUnit);
}
bool SimulatedAdNetwork::IsAppOpenAdReady(const std::string& adUnit) const {
  return IsReady(AdFormat::AppOpen, adUnit);
}
void SimulatedAdNetwork::ShowAppOpenAd(const std::string& adUnit, const std::string& placement,
                                       const std::string&) {
  Show(AdFormat::AppOpen, adUnit, placement);
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unit) {
  LoadState& state = load_states_[{format, unit}];
  // A unit that is loading or ready ignores further loads, so each load gets one answer and a
  // ready ad is not replaced.
  if (state != LoadState::Idle) return;
  state = LoadState::Loading;
  // The failure is drawn now, not when the callback runs: draws follow the order of the load
  // calls, and a later Configure does not alter this result.
  queue_.Schedule(now_ + settings_.load_latency, [this, format, unit,
                                                  failure = DrawLoadFailure()] {
    FullscreenAdEvents& events = FullscreenEvents(format);
    if (failure) {
      // State changes before the event goes out, so a loadFailed handler can call Load again at
      // once; likewise a loaded handler finds the ad ready to show.
      load_states_[{format, unit}] = LoadState::Idle;
      TraceAd(format, "load_failed", unit, &*failure);
      events.loadFailed.Invoke(unit, *failure);
      return;
    }
    load_states_[{format, unit}] = LoadState::Ready;
    TraceAd(format, "loaded", unit);
    events.loaded.Invoke(unit, InfoFor(unit));
  });
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& unit) const {
  // Uses find because the method is const; a unit never loaded is simply not ready.
  auto it = load_states_.find({format, unit});
  return it != load_states_.end() && it->second == LoadState::Ready;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& unit,
                              const std::string& placement) {
  std::optional<AdErrorInfo> failure;
  // Tested first, so a second show during a view reports AlreadyShowing even if its ad is not
  // loaded. A refused show leaves a loaded ad ready.
  if (showing_) {
    failure = AdErrorInfo{AdErrorCode::FullscreenAdAlreadyShowing, "another ad is showing"};
  } else if (!IsReady(format, unit)) {
    failure = AdErrorInfo{AdErrorCode::FullscreenAdNotReady, "the ad is not loaded"};
  }
  const AdInfo info = InfoFor(unit, placement);
  if (failure) {
    // The refusal goes through the queue like other results, so callers meet one order: the call
    // first, its event later.
    queue_.Schedule(now_, [this, format, unit, info, failure = *failure] {
      TraceAd(format, "display_failed", unit, &failure);
      FullscreenEvents(format).displayFailed.Invoke(unit, failure, info);
    });
    return;
  }

  // Showing uses the ad up; the same unit needs a new Load, which is allowed while this view is
  // still on screen.
  load_states_[{format, unit}] = LoadState::Idle;
  const std::uint64_t id = next_view_id_++;
  // Set before the displayed event is delivered, so another Show in the same frame is already
  // refused.
  showing_ = Showing{id, format, unit, placement, now_ + settings_.view_length};
  queue_.Schedule(now_, [this, format, unit, info] {
    FullscreenAdEvents& events = FullscreenEvents(format);
    TraceAd(format, "displayed", unit);
    events.displayed.Invoke(unit, info);
    TraceAd(format, "revenue_paid", unit);
    events.revenuePaid.Invoke(unit, info);
  });
  const bool complete = settings_.complete_views;
  // With a view length of 30 s, a complete view ends after 30 s and an incomplete one after 15 s,
  // without a reward. ends_at above keeps the full length either way.
  const double ends = now_ + (complete ? settings_.view_length : settings_.view_length / 2);
  queue_.Schedule(ends, [this, id, complete] { Finish(id, complete); });
}

void SimulatedAdNetwork::CloseFullscreen() {
  if (!showing_) return;
  const std::uint64_t id = showing_->id;
  // Must be read before ends_at is overwritten on the next line, after which the comparison would
  // always hold and an early close would earn the reward.
  const bool ran_to_end = now_ >= showing_->ends_at;
  showing_->ends_at = now_;
  queue_.Schedule(now_, [this, id, ran_to_end] { Finish(id, ran_to_end); });
}

// Ends the view `view_id` unless it already ended (a close and the natural end
// may both be queued).
void SimulatedAdNetwork::Finish(std::uint64_t view_id, bool ran_to_end) {
  // Closing a 30 s view after 10 s leaves its natural end queued; by then nothing is showing or a
  // newer view has another id, so that call does nothing.
  if (!showing_ || showing_->id != view_id) return;
  const Showing ended = std::move(*showing_);
  // Cleared before the events so that a handler can show the next ad. The view is moved out first
  // because the events still need its unit and placement.
  showing_.reset();
  const AdInfo info = InfoFor(ended.unit, ended.placement);
  if (ended.format == AdFormat::Rewarded && ran_to_end) {
    TraceAd(ended.format, "reward", ended.unit);
    // The reward is delivered before hidden, so a hidden handler already knows whether one was
    // earned.
    rewarded.receivedReward.Invoke(ended.unit, kReward, info);
  }
  TraceAd(ended.format, "hidden", ended.unit);
  FullscreenEvents(ended.format).hidden.Invoke(ended.unit, info);
}

void SimulatedAdNetwork::Click(AdFormat format, const std::string& unit) {
  if (IsFullscreen(format)) {
    if (!showing_ || showing_->format != format || showing_->unit != unit) return;
    // Built at the click, while the placement is at hand; the view may have ended when the
    // callback runs.
    const AdInfo info = InfoFor(unit, showing_->placement);
    queue_.Schedule(now_, [this, format, unit, info] {
      TraceAd(format, "clicked", unit);
      FullscreenEvents(format).clicked.Invoke(unit, info);
    });
    return;
  }
  const AdViewState* view = FindView(format, unit);
  if (!view || !view->visible()) return;
  queue_.Schedule(now_, [this, format, unit] {
    TraceAd(format, "clicked", unit);
    ViewEvents(format).clicked.Invoke(unit, InfoFor(unit));
  });
}

// View formats.

void SimulatedAdNetwork::CreateBanner(const std::string& adUnit, AdViewPosition position) {
  CreateView(AdFormat::Banner, adUnit, position);
}
void SimulatedAdNetwork::ShowBanner(const std::string& adUnit) {
  SetViewShown(AdFormat::Banner, adUnit, true);
}
void SimulatedAdNetwork::HideBanner(const std::string& adUnit) {
  SetViewShown(AdFormat::Banner, adUnit, false);
}
void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
  if (AdViewState* view = FindView(AdFormat::Banner, adUnit)) {
    view->background = color;
  } else {
    Log::Warning("Ad network: banner '" + adUnit + "' was not created; colour ignored");
  }
}
void SimulatedAdNetwork::CreateMRec(const std::string& adUnit, AdViewPosition position) {
  CreateView(AdFormat::MRec, adUnit, position);
}
void SimulatedAdNetwork::ShowMRec(const std::string& adUnit) {
  SetViewShown(AdFormat::MRec, adUnit, true);
}
void SimulatedAdNetwork::HideMRec(const std::string& adUnit) {
  SetViewShown(AdFormat::MRec, adUnit, false);
}

// Creating again moves the view, and retries its load if the last one failed.
void SimulatedAdNetwork::CreateView(AdFormat format, const std::string& unit,
                                    AdViewPosition position) {
  AdViewState* view = FindView(format, unit);
  if (!view) view = &views_.emplace_back(AdViewState{format, unit, position});
  view->position = position;
  // A view loaded or loading is only moved. One waiting for a retry loads at once, and the higher
  // attempt number cancels that retry.
  if (!view->loaded && !view->loading) LoadView(*view, now_);
}

// A failed view load is tried again on a steady interval from its start, as a
// real network refreshes its views, until one fills. Retries count from the
// time they were due, not from the frame that ran them, so they do not drift.
void SimulatedAdNetwork::LoadView(AdViewState& view, double started) {
  view.loading = true;
  // Numbers this load so that a queued retry can tell whether a newer load has replaced the one it
  // belongs to.
  const std::uint64_t attempt = ++view.attempts;
  const double retry_at = started + settings_.view_retry_interval;
  // Captures format and unit instead of the view, so no reference into views_ is held while more
  // views may be added.
  queue_.Schedule(started + settings_.load_latency, [this, format = view.format, unit = view.unit,
                                                     attempt, retry_at, failure = DrawLoadFailure()] {
    // There is no null test here or in the retry, so a view must stay in views_ once created.
    AdViewState& target = *FindView(format, unit);
    ViewAdEvents& events = ViewEvents(format);
    target.loading = false;
    if (failure) {
      // With latency 1 and interval 10, a load started at 0 fails at 1 and retries at 10, then 20.
      // If the interval has already passed, the retry is due now.
      const double due = std::max(now_, retry_at);
      queue_.Schedule(due, [this, format, unit, attempt, due] {
        AdViewState& retried = *FindView(format, unit);
        if (retried.attempts == attempt) LoadView(retried, due);
      });
      TraceAd(format, "load_failed", unit, &*failure);
      events.loadFailed.Invoke(unit, *failure);
      return;
    }
    target.loaded = true;
    // Read before the loaded event: a handler that shows the view there makes SetViewShown queue
    // the impression, and testing afterwards would count it twice.
    const bool impression = target.visible();
    TraceAd(format, "loaded", unit);
    events.loaded.Invoke(unit, InfoFor(unit));
    if (impression) {
      TraceAd(format, "revenue_paid", unit);
      events.revenuePaid.Invoke(unit, InfoFor(unit));
    }
  });
}

// Each time a view becomes visible counts as an impression.
void SimulatedAdNetwork::SetViewShown(AdFormat format, const std::string& unit, bool shown) {
  AdViewState* view = FindView(format, unit);
  if (!view) {
    Log::Warning(std::string("Ad network: ") + AdFormatName(format) + " '" + unit +
                 "' was not created");
    return;
  }
  const bool was_visible = view->visible();
  view->shown = shown;
  // Only a change from not visible to visible pays, so showing a visible view again earns nothing.
  if (was_visible || !view->visible()) return;
  queue_.Schedule(now_, [this, format, unit] {
    TraceAd(format, "revenue_paid", unit);
    ViewEvents(format).revenuePaid.Invoke(unit, InfoFor(unit));
  });
}

AdViewState* SimulatedAdNetwork::FindView(AdFormat format, const std::string& unit) {
  auto it = std::find_if(views_.begin(), views_.end(), [&](const AdViewState& v) {
    return v.format == format && v.unit == unit;
  });
  return it == views_.end() ? nullptr : &*it;
}

std::optional<AdErrorInfo> SimulatedAdNetwork::DrawLoadFailure() {
  // Returns before drawing, so offline loads do not advance the random sequence.
  if (settings_.offline) return AdErrorInfo{AdErrorCode::NoNetwork, "no network connection"};
  // 53 random bits make a double in [0, 1) the same way on every platform.
  const double draw = static_cast<double>(fill_draws_() >> 11) * 0x1.0p-53;
  // The draw is below 1, so a fill rate of 1 always fills and a rate of 0 never does.
  if (draw < settings_.fill_rate) return std::nullopt;
  const AdErrorCode code = settings_.fail_code;
  return AdErrorInfo{code, std::string("simulated load failure: ") + AdErrorCodeName(code)};
}

AdInfo SimulatedAdNetwork::InfoFor(const std::string& unit, const std::string& placement) const {
  return AdInfo{unit, kNetworkName, placement, settings_.impression_revenue};
}

FullscreenAdEvents& SimulatedAdNetwork::FullscreenEvents(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
    // Any format other than Rewarded and AppOpen lands here, so a new fullscreen format needs its
    // own case.
    default: return interstitial;
  }
}

ViewAdEvents& SimulatedAdNetwork::ViewEvents(AdFormat format) {
  return format == AdFormat::MRec ? mrec : banner;
}

}  // namespace engine
