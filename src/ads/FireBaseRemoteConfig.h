#pragma once
// Runs once at app start: checks the remote-configuration SDK, fetches and
// activates the remote flags, copies them into the ad controller, and hands
// over to its app-open decision on every path, exactly once.
#include <string>

#include "platform/component.h"
#include "platform/remote_config.h"

class FireBaseRemoteConfig : public Component {
 public:
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool isFirebaseInitialized = false;

  void InitFireBase();
  Task<void> FetchDataAsync();
  void FetchComplete(Task<void> fetchTask);
  bool GetRemoteBool(const std::string& key);
  void LogFirebaseEvent();

 protected:
  void OnStart() override;

 private:
  void OnDependencies(DependencyStatus status);
  void OnActivated(const ConfigInfo& info);
};
