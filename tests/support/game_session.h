#pragma once
// A headless run of the real game content on a fresh data folder, driven frame
// by frame, with its trace lines kept for the test to read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/session.h"
#include "platform/store.h"
#include "support/temp_dir.h"

namespace testing_support {

class GameSession {
 public:
  // `configure` may change the options (scene, ads settings, remote URL, ...)
  // before the session starts; the data folder is a fresh one unless given.
  explicit GameSession(const std::function<void(engine::RunOptions&)>& configure = {},
                       std::function<void()> before_start = {}) {
    options_.headless = true;
    options_.trace = true;
    options_.data_dir = data_.path();
    if (configure) configure(options_);
    session_ = std::make_unique<engine::Session>(options_, [this](std::string_view line) {
      trace_.push_back(nlohmann::json::parse(line));
    });
    if (before_start) before_start();
    session_->Start();
  }

  engine::Session& session() { return *session_; }
  engine::World& world() { return session_->world(); }
  const engine::RunOptions& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return options_.data_dir; }

  void RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) session_->Frame(1.0 / options_.fps);
  }
  // Runs until the unscaled clock has advanced by `seconds`.
  void RunFor(double seconds) {
    const double end = world().clock().unscaledTime() + seconds - 1e-9;
    while (world().clock().unscaledTime() < end) session_->Frame(1.0 / options_.fps);
  }
  // Runs until `done` or the time limit; returns whether `done` came true.
  bool RunUntil(const std::function<bool()>& done, double limit_seconds = 30.0) {
    const double end = world().clock().unscaledTime() + limit_seconds;
    while (!done()) {
      if (world().clock().unscaledTime() >= end) return false;
      session_->Frame(1.0 / options_.fps);
    }
    return true;
  }

  const std::vector<nlohmann::json>& trace() const { return trace_; }
  // Trace lines of one kind, optionally with one field equal to a value.
  std::vector<nlohmann::json> Events(const std::string& ev, const std::string& key = {},
                                     const nlohmann::json& value = {}) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : trace_) {
      if (line["ev"] != ev) continue;
      if (!key.empty() && (!line.contains(key) || line[key] != value)) continue;
      found.push_back(line);
    }
    return found;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : Events("log")) lines.push_back(line["msg"]);
    return lines;
  }
  bool Logged(const std::string& msg) const { return !Events("log", "msg", msg).empty(); }
  // The frame of the first log line `msg`, or -1.
  long long FrameOfLog(const std::string& msg) const {
    auto lines = Events("log", "msg", msg);
    return lines.empty() ? -1 : lines.front()["frame"].get<long long>();
  }

 private:
  TempDir data_;
  engine::RunOptions options_;
  std::vector<nlohmann::json> trace_;
  std::unique_ptr<engine::Session> session_;
};

}  // namespace testing_support
