#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/remote_config.h"

namespace engine {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

// Fetched and active remote values and the fetch information; shared by the
// game thread and fetch threads.
class RemoteConfigStore {
 public:
  void BeginFetch();
  void FetchSucceeded(RemoteValues values, std::int64_t time_millis);
  void FetchFailed();
  // Whether a successful fetch is younger than `max_age_millis` at `now_millis`.
  bool FreshAt(std::int64_t now_millis, std::int64_t max_age_millis) const;

  // Copies the fetched values to the active set; true when that changed it.
  bool Activate();
  std::optional<std::string> ActiveValue(std::string_view key) const;
  ConfigInfo Info() const;

 private:
  mutable std::mutex mutex_;
  RemoteValues fetched_;
  RemoteValues active_;
  ConfigInfo info_;
};

}  // namespace engine
