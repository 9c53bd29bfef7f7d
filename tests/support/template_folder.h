#pragma once
// A content folder holding only the test's own templates (and an empty
// scene), for a context to read as its content.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/content/library.h"
#include "support/temp_dir.h"

namespace testing_support {

class TemplateFolder {
 public:
  // Rows of {template name (may name folders: "pool/Bullet"), its JSON}.
  using Rows = std::vector<std::pair<std::string, std::string>>;

  template <std::size_t N>
  explicit TemplateFolder(const char* const (&templates)[N][2]) : TemplateFolder(RowsOf(templates)) {}

  explicit TemplateFolder(const Rows& templates) {
    const std::filesystem::path root = dir_.path();
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    for (const auto& [name, json] : templates) {
      const std::filesystem::path file = root / "templates" / (name + ".json");
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << json;
    }
  }
  TemplateFolder(const TemplateFolder&) = delete;
  TemplateFolder& operator=(const TemplateFolder&) = delete;

  // The folder read as content; it reads the folder, so the folder outlives it.
  std::unique_ptr<engine::ContentLibrary> Library() const {
    return std::make_unique<engine::ContentLibrary>(dir_.path());
  }

 private:
  template <std::size_t N>
  static Rows RowsOf(const char* const (&templates)[N][2]) {
    Rows rows;
    for (const auto& [name, json] : templates) rows.emplace_back(name, json);
    return rows;
  }

  TempDir dir_;
};

}  // namespace testing_support
