#pragma once
// Content files written by a test: each {name, JSON text} as DIR/name.json.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline void WriteJsonFiles(const std::filesystem::path& dir,
                           const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [name, json] : files) {
    const std::filesystem::path path = dir / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << json;
  }
}

}  // namespace testing_support
