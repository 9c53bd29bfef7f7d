#pragma once
// A content folder holding only the test's own templates (and an empty
// scene), installed as the running content for as long as it lives.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/content/library.h"
#include "support/temp_dir.h"

namespace testing_support {

class InstalledTemplates {
 public:
  // Rows of {template name (may name folders: "pool/Bullet"), its JSON}.
  template <std::size_t N>
  explicit InstalledTemplates(const char* const (&templates)[N][2]) {
    const std::filesystem::path root = dir_.path();
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    for (const auto& [name, json] : templates) {
      const std::filesystem::path file = root / "templates" / (std::string(name) + ".json");
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << json;
    }
    engine::InstallContent(std::make_unique<engine::ContentLibrary>(root));
  }
  ~InstalledTemplates() { engine::InstallContent(nullptr); }
  InstalledTemplates(const InstalledTemplates&) = delete;
  InstalledTemplates& operator=(const InstalledTemplates&) = delete;

 private:
  TempDir dir_;
};

}  // namespace testing_support
