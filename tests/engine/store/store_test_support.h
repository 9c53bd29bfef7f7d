#pragma once
// Helpers shared by the store tests: a scratch directory and captured log lines.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log_sink.h"

namespace engine::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "salvo-store-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken write permission away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file() const { return path_ / "progress.sqlite"; }

  // Names in the directory starting with `prefix`.
  std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

 private:
  std::filesystem::path path_;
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
