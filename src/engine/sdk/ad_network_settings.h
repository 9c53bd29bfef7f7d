#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads.h"

namespace engine {

// How the simulated ad network behaves; set by the runtime.
struct AdNetworkSettings {
  double fill_rate = 1.0;      // probability that a load succeeds, 0..1
  double load_latency = 0.5;   // seconds from a load (or a view's creation) to its answer
  double view_length = 5.0;    // seconds a fullscreen ad shows
  bool complete_views = true;  // false: views are closed halfway, with no reward
  double init_latency = 0.1;   // seconds from Initialize to onInitialized
  double view_retry_interval = 30.0;  // above 0: seconds from a failed view load's start to its retry
  AdErrorCode fail_code = AdErrorCode::NoFill;
  std::uint64_t seed = 1;      // the network's own fill draws, apart from the game's
  bool offline = false;        // loads fail with NoNetwork
  double impression_revenue = 0.001;
  std::string country_code = "US";
};

// The code whose AdErrorCodeName is `name`, for reading settings.
std::optional<AdErrorCode> AdErrorCodeFromName(std::string_view name);

}  // namespace engine
