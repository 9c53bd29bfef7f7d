#pragma once
// Builds scene objects from content: first the structure (objects, template
// instances, components), then every field value, once every reference
// target exists. Nothing is activated here: the caller does that, so all
// objects of a scene run their created/enabled hooks before any start.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content/library.h"
#include "engine/core/shared_names.h"

namespace engine {

class World;

class Builder {
 public:
  Builder(World& world, const ContentLibrary& library) : world_(world), library_(library) {}

  std::vector<GameObject*> BuildScene(const ObjectSource& scene);
  GameObject& BuildTemplate(const Template& original, Transform* parent);
  // Applies every field value gathered so far.
  void ApplyFields();
  // Every object and component built so far, with where content placed it.
  ContentView Built() const { return ContentView{library_, objects_, components_}; }

 private:
  struct Scope {
    std::string file;
    bool is_template;
    std::vector<GameObject*> roots;
  };
  using ScopePtr = std::shared_ptr<Scope>;
  struct PendingFields {
    Handle<Component> component;
    const TypeInfo* type;
    const nlohmann::json* values;
    ScopePtr scope;
    std::string place;
  };

  GameObject& BuildEntry(const nlohmann::json& entry, Transform* parent, const ScopePtr& scope,
                         const std::string& place);
  GameObject& BuildPlain(const nlohmann::json& entry, Transform* parent, const ScopePtr& scope,
                         const std::string& place);
  GameObject& BuildInstance(const nlohmann::json& entry, Transform* parent, const ScopePtr& scope,
                            const std::string& place);
  void ApplyObjectKeys(GameObject& object, const nlohmann::json& entry, const std::string& file,
                       const std::string& place);
  void ApplyOverride(GameObject& root, const nlohmann::json& change, const ScopePtr& scope,
                     const std::string& place);
  void BuildChildren(GameObject& object, const nlohmann::json& entry, const ScopePtr& scope,
                     const std::string& place);
  GameObject* Resolve(const Scope& scope, std::string_view path) const;

  World& world_;
  const ContentLibrary& library_;
  std::vector<PendingFields> pending_;
  std::vector<GameObject*> objects_;
  std::vector<PlacedComponent> components_;
  std::string built_in_;  // the file of the scene or lone template being built
  std::vector<const Template*> building_;  // templates being built, to refuse cycles
};

}  // namespace engine
