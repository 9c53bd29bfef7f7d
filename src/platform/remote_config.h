#pragma once
// The remote-configuration and analytics SDK: a dependency check, a fetch of
// remote values that are activated on request, truth values read from them,
// and analytics events by name. Asynchronous operations answer with tasks
// whose continuations run on the game thread.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/datetime.h"

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus status);

namespace engine {

// Shared by a task's handles and the operation that completes it, which may
// finish on another thread.
class TaskStateBase {
 public:
  bool completed() const;
  bool faulted() const;
  // Posts `continuation` to the game thread once completed (at once if already).
  void OnCompletion(std::function<void()> continuation);

 protected:
  TaskStateBase() = default;
  ~TaskStateBase() = default;
  void Complete(bool faulted);

  mutable std::mutex mutex_;

 private:
  bool completed_ = false;
  bool faulted_ = false;
  std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  void Succeed(Value value = {}) {
    {
      std::lock_guard lock(mutex_);
      value_ = std::move(value);
    }
    Complete(false);
  }
  void Fail() { Complete(true); }
  Value value() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  Value value_{};
};

}  // namespace engine

// A handle to an asynchronous outside operation.
template <class T>
class Task {
 public:
  explicit Task(std::shared_ptr<engine::TaskState<T>> state) : state_(std::move(state)) {}

  bool IsCompleted() const { return state_->completed(); }
  bool IsFaulted() const { return state_->faulted(); }
  // The value once completed successfully; the type's default otherwise.
  T Result() const requires(!std::is_void_v<T>) { return state_->value(); }

  // Runs `continuation` on the game thread, from the main-thread queue, once
  // the task is done; until then the task stays alive with it.
  void ContinueWithOnMainThread(std::function<void(Task)> continuation) const {
    state_->OnCompletion([self = *this, next = std::move(continuation)] { next(self); });
  }

 private:
  std::shared_ptr<engine::TaskState<T>> state_;
};

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  DateTime fetchTime;  // of the last successful fetch
};

// One remote value as text (JSON strings unquoted, other JSON as written).
class ConfigValue {
 public:
  ConfigValue(std::string key, std::optional<std::string> text)
      : key_(std::move(key)), text_(std::move(text)) {}

  // True for "true", "1", "yes", "y", "on" in any case; false for "false",
  // "0", "no", "n", "off", "" and an undefined key. Anything else reads false
  // and logs a warning naming the key and the value.
  bool BooleanValue() const;

 private:
  std::string key_;
  std::optional<std::string> text_;
};

class RemoteConfig {
 public:
  static RemoteConfig& DefaultInstance();

  // Fetched values wait for ActivateAsync. A cache younger than
  // `minimumCacheAge` answers without a request. Faulted when the fetch failed.
  Task<void> FetchAsync(std::chrono::seconds minimumCacheAge);
  ConfigInfo Info() const;
  // True when activation changed the active values.
  Task<bool> ActivateAsync();
  ConfigValue GetValue(std::string_view key) const;
};

class ServicesApp {
 public:
  static Task<DependencyStatus> CheckAndFixDependenciesAsync();
};

class Analytics {
 public:
  static void LogEvent(std::string_view name);
};
