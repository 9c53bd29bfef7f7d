/*
 * Runs a chain of asynchronous steps: dependency check, fetch, activation, then copying the flags
 * into ApplovinMasterScript. Continuations are asked for on the main thread, since they touch
 * components. Whichever step ends the chain calls Doshowappopen, so a new early exit must make
 * that call too or the app-open step is never reached.
 */
#include "ads/FireBaseRemoteConfig.h"

#include <chrono>

#include "ads/ApplovinMasterScript.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/reflect.h"

void FireBaseRemoteConfig::OnStart() { InitFireBase(); }

void FireBaseRemoteConfig::InitFireBase() {
  // The continuation may run after this component is destroyed, so it captures a handle and tests
  // it instead of capturing this.
  Handle<FireBaseRemoteConfig> self(this);
  ServicesApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [self](Task<DependencyStatus> task) {
        // The hand-over must happen even if this component is gone by now.
        if (FireBaseRemoteConfig* alive = self.get()) alive->OnDependencies(task.Result());
        else ApplovinMasterScript::Instance().Doshowappopen();
      });
}

// Only Available leads on to the fetch. Any other status is logged and handed over at once, with
// the ad flags left as they were.
void FireBaseRemoteConfig::OnDependencies(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::Available) {
    isFirebaseInitialized = true;
    FetchDataAsync();
    return;
  }
  Log::Error(std::string("Could not resolve all remote-configuration dependencies: ") +
             DependencyStatusName(status));
  ApplovinMasterScript::Instance().Doshowappopen();
}

// The returned task is the fetch itself. It can complete before activation and before the flags
// are copied, so a caller waiting on it must not assume that they are up to date.
Task<void> FireBaseRemoteConfig::FetchDataAsync() {
  Log::Info("Fetching data...");
  // A zero cache age makes earlier fetched values count as expired, so fresh ones are requested at
  // each start.
  Task<void> fetch = RemoteConfig::DefaultInstance().FetchAsync(std::chrono::seconds(0));
  Handle<FireBaseRemoteConfig> self(this);
  fetch.ContinueWithOnMainThread([self](Task<void> task) {
    if (FireBaseRemoteConfig* alive = self.get()) alive->FetchComplete(task);
    else ApplovinMasterScript::Instance().Doshowappopen();
  });
  return fetch;
}

// The task argument is ignored; the outcome is read from the SDK's last fetch status, so every
// result other than Success takes the one failure path.
void FireBaseRemoteConfig::FetchComplete(Task<void>) {
  Log::Info("Here");
  const ConfigInfo info = RemoteConfig::DefaultInstance().Info();
  if (info.lastFetchStatus == LastFetchStatus::Success) {
    Handle<FireBaseRemoteConfig> self(this);
    // Fetched values become readable only once activated, so the flags are read in this
    // continuation. It holds info by value because it outlives this call. The Boolean result is
    // ignored, and the flags are copied either way.
    RemoteConfig::DefaultInstance().ActivateAsync().ContinueWithOnMainThread([self, info](Task<bool>) {
      if (FireBaseRemoteConfig* alive = self.get()) alive->OnActivated(info);
      else ApplovinMasterScript::Instance().Doshowappopen();
    });
    // Returning here leaves the hand-over to the continuation; falling through would make it a
    // second time.
    return;
  }
  Log::Info("Here2");
  ApplovinMasterScript::Instance().Doshowappopen();
  Log::Error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
             LastFetchStatusName(info.lastFetchStatus));
}

// All four flags are assigned before Doshowappopen, which must stay last so that it sees the
// remote values.
void FireBaseRemoteConfig::OnActivated(const ConfigInfo& info) {
  ApplovinMasterScript& ads = ApplovinMasterScript::Instance();
  ads.showappopen = GetRemoteBool("app_open");
  Log::Info(Format::Str(ads.showappopen));
  ads.mainmenuInter = GetRemoteBool("main_menu_inter");
  Log::Info(Format::Str(ads.levelselectionInter));
  ads.levelselectionInter = GetRemoteBool("level_selection_inter");
  ads.dorvselectioninter = GetRemoteBool("dorv_selection_inter");
  Log::Info(Format::Str(ads.mainmenuInter));
  Log::Info("Remote data loaded and ready for use. Last fetch time " + info.fetchTime.ToString() + ".");
  ads.Doshowappopen();
}

bool FireBaseRemoteConfig::GetRemoteBool(const std::string& key) {
  return RemoteConfig::DefaultInstance().GetValue(key).BooleanValue();
}

void FireBaseRemoteConfig::LogFirebaseEvent() { Analytics::LogEvent("custom_progress_event"); }

REFLECTED_ENUM(DependencyStatus);

REFLECT_ENUM(DependencyStatus) {
  // Relies on the enumerators running from 0 without gaps and on UnavailableOther being the last;
  // one added after it would not be registered.
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
    const auto status = static_cast<DependencyStatus>(i);
    type.Value(DependencyStatusName(status), status);
  }
}

REFLECT_TYPE(FireBaseRemoteConfig) {
  type.Field("dependencyStatus", &FireBaseRemoteConfig::dependencyStatus)
      .Field("isFirebaseInitialized", &FireBaseRemoteConfig::isFirebaseInitialized)
      .Operation("InitFireBase", &FireBaseRemoteConfig::InitFireBase)
      .Operation("GetRemoteBool", &FireBaseRemoteConfig::GetRemoteBool)
      .Operation("LogFirebaseEvent", &FireBaseRemoteConfig::LogFirebaseEvent);
}
