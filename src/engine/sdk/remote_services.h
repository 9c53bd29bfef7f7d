#pragma once
// Installs the remote-configuration and analytics services the game reaches
// through platform/remote_config.h.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/remote_config.h"

namespace engine {

struct RemoteConfigSettings {
  std::string url;               // http:// or https:// address of a JSON object
  double timeout_seconds = 5.0;  // for the whole request; at most 5
  DependencyStatus dependency_status = DependencyStatus::Available;
  bool offline = false;          // every fetch fails without a request
  // Milliseconds since the epoch; the system clock when empty. Called from
  // the fetch thread too.
  std::function<std::int64_t()> wall_clock_millis;
};

// Game thread, before the game uses the services; installing again starts
// over with no fetched or active values. Analytics events go to
// `data_directory`/analytics.sqlite.
void InstallRemoteServices(RemoteConfigSettings settings,
                           const std::filesystem::path& data_directory);
// Back to no services: fetches fail, events are only traced.
void UninstallRemoteServices();

}  // namespace engine
