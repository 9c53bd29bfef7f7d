#pragma once
// Helpers shared by the store tests: a scratch directory and captured log lines.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/log_capture.h"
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

using testing_support::LogCapture;

}  // namespace engine::testing
