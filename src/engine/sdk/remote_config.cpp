#include "engine/base/main_thread.h"
#include "engine/sdk/installed_services.h"
#include "engine/sdk/remote_fetch.h"
#include "platform/log.h"

namespace engine {
namespace {

// Where the fetch answers: on its own thread natively, from the page's event
// loop in a browser. The log line goes through the game thread (log sinks
// are not shared between threads) and lands before the task's continuations.
void FinishFetch(FetchOutcome outcome, const RemoteConfigSettings& settings,
                 RemoteConfigStore& store, TaskState<void>& task) {
  if (outcome.values) {
    store.FetchSucceeded(std::move(*outcome.values), WallClockMillis(settings));
    task.Succeed();
    return;
  }
  PostToMainThread([why = std::move(outcome.failure)] {
    Log::Warning("Remote config fetch failed: " + why);
  });
  store.FetchFailed();
  task.Fail();
}

}  // namespace
}  // namespace engine

RemoteConfig& RemoteConfig::DefaultInstance() {
  static RemoteConfig instance;
  return instance;
}

Task<void> RemoteConfig::FetchAsync(std::chrono::seconds minimumCacheAge) {
  const engine::InstalledServices& services = engine::Installed();
  auto task = std::make_shared<engine::TaskState<void>>();
  std::shared_ptr<engine::RemoteConfigStore> store = services.config;
  const engine::RemoteConfigSettings settings = services.settings;

  const auto max_age = std::chrono::duration_cast<std::chrono::milliseconds>(minimumCacheAge);
  if (store->FreshAt(engine::WallClockMillis(settings), max_age.count())) {
    task->Succeed();
    return Task<void>(task);
  }

  store->BeginFetch();
  // Held from here, so a frame that waits for pending operations sees this one.
  auto pending = std::make_shared<engine::PendingOperation>();
  engine::StartRemoteFetch(settings, [pending, task, store, settings](engine::FetchOutcome outcome) mutable {
    engine::FinishFetch(std::move(outcome), settings, *store, *task);
    pending.reset();
  });
  return Task<void>(task);
}

ConfigInfo RemoteConfig::Info() const { return engine::Installed().config->Info(); }

Task<bool> RemoteConfig::ActivateAsync() {
  auto task = std::make_shared<engine::TaskState<bool>>();
  task->Succeed(engine::Installed().config->Activate());
  return Task<bool>(task);
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  return ConfigValue(std::string(key), engine::Installed().config->ActiveValue(key));
}
