/*
 * Keeps fetched values apart from active ones, so a fetch ending on another thread changes nothing
 * the game reads until Activate. Each method holds the one mutex throughout and returns copies,
 * never references into the maps.
 */
#include "engine/sdk/remote_config_store.h"

namespace engine {

void RemoteConfigStore::BeginFetch() {
  std::lock_guard lock(mutex_);
  info_.lastFetchStatus = LastFetchStatus::Pending;
}

void RemoteConfigStore::FetchSucceeded(RemoteValues values, std::int64_t time_millis) {
  std::lock_guard lock(mutex_);
  fetched_ = std::move(values);
  info_ = ConfigInfo{LastFetchStatus::Success, DateTime{time_millis}};
}

// The values and time of the last successful fetch stay, so they can still be activated.
void RemoteConfigStore::FetchFailed() {
  std::lock_guard lock(mutex_);
  info_.lastFetchStatus = LastFetchStatus::Failure;
}

bool RemoteConfigStore::FreshAt(std::int64_t now_millis, std::int64_t max_age_millis) const {
  std::lock_guard lock(mutex_);
  // A pending or failed later fetch makes the store stale whatever the age; with a maximum age of
  // 0, a fetch made this very millisecond is stale too.
  return info_.lastFetchStatus == LastFetchStatus::Success &&
         now_millis - info_.fetchTime.unixMillis < max_age_millis;
}

bool RemoteConfigStore::Activate() {
  std::lock_guard lock(mutex_);
  if (active_ == fetched_) return false;
  // Replaces the whole set, so keys missing from the latest fetch disappear.
  active_ = fetched_;
  return true;
}

std::optional<std::string> RemoteConfigStore::ActiveValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

ConfigInfo RemoteConfigStore::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

}  // namespace engine
