#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace httplib {
class Client;
}

namespace engine {

// Stops the client's request in flight once `at` passes. httplib's timeouts
// bound each connect, read and write, so a server that drips its reply would
// otherwise keep a request alive for as long as it drips. Watches from its
// own thread (construction throws std::system_error when none can be made)
// until destroyed; destroy it before the client.
class RequestDeadline {
 public:
  RequestDeadline(httplib::Client& client, std::chrono::steady_clock::time_point at);
  ~RequestDeadline();
  RequestDeadline(const RequestDeadline&) = delete;
  RequestDeadline& operator=(const RequestDeadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread watcher_;
};

}  // namespace engine
