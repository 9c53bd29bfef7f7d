#include "engine/sdk/request_deadline.h"

#include <httplib.h>

namespace engine {

RequestDeadline::RequestDeadline(httplib::Client& client, std::chrono::steady_clock::time_point at)
    : watcher_([this, &client, at] {
        std::unique_lock lock(mutex_);
        // stop() is the one call httplib allows from another thread: it shuts
        // the socket down, so the blocked read or write fails at once.
        if (!finished_.wait_until(lock, at, [this] { return done_; })) client.stop();
      }) {}

RequestDeadline::~RequestDeadline() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  finished_.notify_all();
  watcher_.join();
}

}  // namespace engine
