#pragma once
// Helpers shared by the store tests: a scratch directory and captured log lines.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log_sink.h"
#include "support/temp_dir.h"

namespace engine::testing {

// A scratch data folder.
class TempDir : public testing_support::TempDir {
 public:
  std::filesystem::path file() const { return path() / "progress.sqlite"; }

  // Names in the directory starting with `prefix`.
  std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
};

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { SetLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const LogLine& line : lines_) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

}  // namespace engine::testing
