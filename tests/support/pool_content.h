#pragma once
// A content folder of small tagged templates for the object pool, installed
// as the running content, with a fresh world made current.
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/content/library.h"
#include "engine/core/world.h"
#include "support/temp_dir.h"

namespace testing_support {

class PoolWorld {
 public:
  explicit PoolWorld(std::initializer_list<const char*> tags) {
    const auto root = content_.path();
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    for (const char* tag : tags) {
      std::ofstream(root / "templates" / (std::string(tag) + ".json"))
          << "{\"name\": \"" << tag << "\", \"tag\": \"" << tag << "\"}";
    }
    engine::InstallContent(std::make_unique<engine::ContentLibrary>(root));
    engine::World::MakeCurrent(&world_);
  }
  ~PoolWorld() {
    world_.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::InstallContent(nullptr);
  }
  engine::World& world() { return world_; }
  const Template& Original(const std::string& tag) { return *engine::Content().FindTemplate(tag); }

 private:
  TempDir content_;
  engine::World world_;
};

}  // namespace testing_support
