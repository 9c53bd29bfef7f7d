#pragma once
// A content folder of small tagged templates for the object pool, installed
// as the running content, with a fresh world made current.
#include <initializer_list>
#include <string>

#include "engine/core/content/library.h"
#include "engine/core/world.h"
#include "support/installed_templates.h"

namespace testing_support {

class PoolWorld {
 public:
  explicit PoolWorld(std::initializer_list<const char*> tags) : content_(TaggedTemplates(tags)) {
    engine::World::MakeCurrent(&world_);
  }
  ~PoolWorld() {
    world_.Shutdown();
    engine::World::MakeCurrent(nullptr);
  }
  engine::World& world() { return world_; }
  const Template& Original(const std::string& tag) { return *engine::Content().FindTemplate(tag); }

 private:
  // One template per tag, named and tagged alike.
  static InstalledTemplates::Rows TaggedTemplates(std::initializer_list<const char*> tags) {
    InstalledTemplates::Rows rows;
    for (const std::string tag : tags)
      rows.emplace_back(tag, "{\"name\": \"" + tag + "\", \"tag\": \"" + tag + "\"}");
    return rows;
  }

  InstalledTemplates content_;
  engine::World world_;
};

}  // namespace testing_support
