#pragma once
// A local HTTP server for fetch tests, on 127.0.0.1 and a free port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

class ConfigServer {
 public:
  // /config answers `config_json`; /missing 404; /text plain text; /array a
  // JSON array; /slow holds its reply until the server goes away; /drip?every_ms=N
  // answers `config_json` one byte every N ms (or until the server goes away).
  explicit ConfigServer(std::string config_json) {
    server_.Get("/config", [this, config_json](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content(config_json, "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("{}", "application/json");
    });
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("app_open=true", "text/plain");
    });
    server_.Get("/array", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("[true]", "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return closing_; });
      res.set_content("{}", "application/json");
    });
    server_.Get("/drip", [this, config_json](const httplib::Request& req, httplib::Response& res) {
      const auto pause = std::chrono::milliseconds(std::stoi(req.get_param_value("every_ms")));
      res.set_chunked_content_provider(
          "application/json", [this, config_json, pause](std::size_t offset, httplib::DataSink& sink) {
            if (offset == config_json.size()) {
              sink.done();
              return true;
            }
            std::unique_lock lock(mutex_);
            if (released_.wait_for(lock, pause, [this] { return closing_; })) return false;
            return sink.write(&config_json[offset], 1);
          });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would leave it running for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ConfigServer() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int config_requests() const { return requests_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool closing_ = false;
};

// A port held by a socket that never listens: connecting is refused, and no
// other test can take the port meanwhile.
class ClosedPort {
 public:
  ClosedPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() { ::close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  int fd_;
  int port_ = 0;
};
