#pragma once
// Every log line a test causes, kept by level. `LogLines` is handed to an
// engine context as its sink; `LogCapture` installs itself for tests that
// have no context. Lines may arrive from other threads (outside replies):
// read them once those are done.
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/log_sink.h"

namespace testing_support {

class LogLines {
 public:
  LogLines() = default;
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  engine::LogSink Sink() {
    return [this](engine::LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      all_.emplace_back(line);
      (level == engine::LogLevel::Info ? infos_ : problems_).emplace_back(line);
      if (level == engine::LogLevel::Warning) warnings_.emplace_back(line);
      if (level == engine::LogLevel::Error) errors_.emplace_back(line);
    };
  }

  // The lines of each kind, in order; a test may clear what it has checked.
  std::vector<std::string>& all() { return all_; }
  std::vector<std::string>& infos() { return infos_; }
  std::vector<std::string>& warnings() { return warnings_; }
  std::vector<std::string>& errors() { return errors_; }
  std::vector<std::string>& problems() { return problems_; }  // warnings and errors
  const std::vector<std::string>& all() const { return all_; }
  const std::vector<std::string>& infos() const { return infos_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& problems() const { return problems_; }

  int Count(const std::string& line) const { return static_cast<int>(std::count(all_.begin(), all_.end(), line)); }
  bool Logged(const std::string& line) const { return Count(line) > 0; }
  // The problems so far, taken (safe while other threads still log).
  std::vector<std::string> TakeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    for (auto* lines : {&all_, &infos_, &warnings_, &errors_, &problems_}) lines->clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> all_, infos_, warnings_, errors_, problems_;
};

class LogCapture : public LogLines {
 public:
  LogCapture() { engine::SetLogSink(Sink()); }
  ~LogCapture() { engine::SetLogSink({}); }
};

}  // namespace testing_support
