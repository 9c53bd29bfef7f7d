#pragma once
#include <cstdint>
#include <memory>

#include "engine/sdk/analytics_store.h"
#include "engine/sdk/remote_config_store.h"
#include "engine/sdk/remote_services.h"

namespace engine {

struct InstalledServices {
  RemoteConfigSettings settings;
  // Shared with fetch threads, which may outlive a reinstallation.
  std::shared_ptr<RemoteConfigStore> config = std::make_shared<RemoteConfigStore>();
  std::unique_ptr<AnalyticsStore> analytics;
};

// Game thread only.
InstalledServices& Installed();

std::int64_t WallClockMillis(const RemoteConfigSettings& settings);

}  // namespace engine
