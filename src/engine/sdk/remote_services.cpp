/*
 * Installs and removes the services behind remote configuration and analytics, and implements the
 * dependency check and event logging on top of them. State sits in one InstalledServices object
 * reached through the current Services, so each call sees the latest installation.
 */
#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/base/services.h"
#include "engine/base/trace.h"
#include "engine/sdk/installed_services.h"
#include "platform/log.h"

namespace engine {

InstalledServices& Installed() { return Services::Current().Get<InstalledServices>(); }

std::int64_t WallClockMillis(const RemoteConfigSettings& settings) {
  if (settings.wall_clock_millis) return settings.wall_clock_millis();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void InstallRemoteServices(RemoteConfigSettings settings,
                           const std::filesystem::path& data_directory) {
  // A timeout of 30 becomes 5 seconds, and 0 becomes 0.01.
  settings.timeout_seconds = std::clamp(settings.timeout_seconds, 0.01, 5.0);
  std::error_code ignored;  // a failed open below reports it
  std::filesystem::create_directories(data_directory, ignored);
  InstalledServices& services = Installed();
  services.settings = std::move(settings);
  // A new store, not a cleared one: a fetch still running holds the old store and finishes into
  // it, so its values cannot turn up in this installation.
  services.config = std::make_shared<RemoteConfigStore>();
  services.analytics = std::make_unique<AnalyticsStore>(data_directory / "analytics.sqlite");
}

// Leaves an empty config store rather than a null one, so config calls keep working; analytics
// becomes null.
void UninstallRemoteServices() { Installed() = InstalledServices{}; }

}  // namespace engine

Task<DependencyStatus> ServicesApp::CheckAndFixDependenciesAsync() {
  auto state = std::make_shared<engine::TaskState<DependencyStatus>>();
  state->Succeed(engine::Installed().settings.dependency_status);
  return Task<DependencyStatus>(state);
}

void Analytics::LogEvent(std::string_view name) {
  engine::InstalledServices& services = engine::Installed();
  // Emitted before the storage check, so events are traced even with nothing installed.
  engine::trace::Emit("analytics", {{"name", name}});
  if (services.analytics) {
    services.analytics->Append(engine::WallClockMillis(services.settings), name);
    return;
  }
  // Static, so the error is logged once per process, even across later installations.
  static bool reported = false;
  if (!reported) Log::Error("Analytics: no data directory installed; events are not stored");
  reported = true;
}
