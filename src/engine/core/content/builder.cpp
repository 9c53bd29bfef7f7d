/*
 * Turns scene and template JSON into world objects in two passes. BuildScene and BuildTemplate
 * walk the entries recursively, creating objects and components and setting object keys such as
 * name and position at once, while component values are only queued. ApplyFields then reads the
 * queued values, when the objects they refer to exist. Queued items point into the source JSON, so
 * that must stay alive and unmoved until ApplyFields has run. Bad content throws a ContentError
 * naming the file and the place, and objects built before the throw are not removed here.
 */
#include "engine/core/content/builder.h"

#include <algorithm>

#include "engine/base/content_error.h"
#include "engine/core/content/field_io.h"
#include "engine/core/content/json_file.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Places read like paths: "Car" under "Street" becomes "Street/Car", and a root is just its name.
std::string ObjectPlace(const std::string& parent_place, const std::string& name) {
  return parent_place.empty() ? name : parent_place + "/" + name;
}

// Returns a reference into the entry, or to the static default when there is no name, so the
// result is valid only as long as the JSON is.
const std::string& NameOf(const nlohmann::json& entry, const std::string& file,
                          const std::string& place) {
  static const std::string kUnnamed = "GameObject";
  if (!entry.contains("name")) return kUnnamed;
  if (!entry["name"].is_string()) throw ContentError(file, place, "\"name\" is a text");
  return entry["name"].get_ref<const std::string&>();
}
}  // namespace

std::vector<GameObject*> Builder::BuildScene(const ObjectSource& scene) {
  const nlohmann::json& json = scene.json;
  if (!json.is_object()) throw ContentError(scene.file, "", "a scene is a JSON object");
  RequireKnownKeys(json, {"objects"}, scene.file, "");
  if (!json.contains("objects") || !json["objects"].is_array())
    throw ContentError(scene.file, "", "a scene needs a list \"objects\"");
  // Shared with the queued fields, which need the file and the roots after this function has
  // returned.
  auto scope = std::make_shared<Scope>(Scope{scene.file, false, {}});
  built_in_ = scene.file;
  for (const nlohmann::json& entry : json["objects"]) {
    if (!entry.is_object()) throw ContentError(scene.file, "objects", "an object is a JSON object");
    GameObject& root = BuildEntry(entry, nullptr, scope, "");
    // The list is complete only after the loop. A reference in the first object to the last one
    // still resolves, because paths are looked up in ApplyFields.
    scope->roots.push_back(&root);
  }
  built_in_.clear();
  return scope->roots;
}

GameObject& Builder::BuildTemplate(const Template& original, Transform* parent) {
  // An empty built_in_ means no scene or outer template is under way. Only then does this
  // template's file become the one recorded with its components; nested in a scene, they are
  // recorded under the scene's file.
  const bool lone = built_in_.empty();
  if (lone) built_in_ = original.source().file;
  // On the stack only while its own JSON is being built, which is what BuildInstance checks to
  // refuse a template that contains itself.
  building_.push_back(&original);
  // A template gets its own scope, so paths written in it start from its own root, whatever scene
  // or template it is placed in.
  auto scope = std::make_shared<Scope>(Scope{original.source().file, true, {}});
  GameObject& root = BuildEntry(original.source().json, parent, scope, "");
  scope->roots.push_back(&root);
  building_.pop_back();
  if (lone) built_in_.clear();
  return root;
}

GameObject& Builder::BuildEntry(const nlohmann::json& entry, Transform* parent, const ScopePtr& scope,
                                const std::string& place) {
  if (!entry.is_object()) throw ContentError(scope->file, place, "an object is a JSON object");
  // A template's own root entry comes through here too, so a template can itself be an instance of
  // another one with changes on top.
  return entry.contains("template") ? BuildInstance(entry, parent, scope, place)
                                    : BuildPlain(entry, parent, scope, place);
}

GameObject& Builder::BuildPlain(const nlohmann::json& entry, Transform* parent, const ScopePtr& scope,
                                const std::string& parent_place) {
  const std::string& file = scope->file;
  const std::string place = ObjectPlace(parent_place, NameOf(entry, file, parent_place));
  RequireKnownKeys(entry, {"name", "tag", "layer", "active", "position", "rotation", "scale",
                           "components", "children"},
                   file, place);
  GameObject& object = world_.NewObject(NameOf(entry, file, place), parent);
  // Each object is recorded here once, before its children. BuildInstance adds nothing itself,
  // since the template's root ends up in this function as well.
  objects_.push_back(&object);
  ApplyObjectKeys(object, entry, file, place);

  if (entry.contains("components")) {
    const nlohmann::json& components = entry["components"];
    if (!components.is_array()) throw ContentError(file, place, "\"components\" is a list");
    for (const nlohmann::json& c : components) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw ContentError(file, place, "a component needs its \"type\"");
      const std::string& type_name = c["type"].get_ref<const std::string&>();
      const TypeInfo* type = FindType(type_name);
      if (!type || !type->is_component)
        throw ContentError(file, place, "unknown component type '" + type_name + "'");
      if (!type->create)
        throw ContentError(file, place, "component type '" + type_name + "' cannot be placed in content");
      Component& component = world_.AttachComponent(object, type->create(), type);
      components_.push_back(PlacedComponent{&component, type, file, place + " > " + type_name, built_in_});
      // Holds the address of the component's JSON, not a copy. The handle lets ApplyFields notice
      // a component that has gone by then.
      pending_.push_back(PendingFields{Handle<Component>(&component), type, &c, scope,
                                       components_.back().place});
    }
  }
  BuildChildren(object, entry, scope, place);
  return object;
}

GameObject& Builder::BuildInstance(const nlohmann::json& entry, Transform* parent, const ScopePtr& scope,
                                   const std::string& parent_place) {
  const std::string& file = scope->file;
  if (!entry["template"].is_string()) throw ContentError(file, parent_place, "\"template\" is a name");
  const std::string& name = entry["template"].get_ref<const std::string&>();
  // An instance without a name of its own is placed under the template's name in error messages.
  const std::string place = ObjectPlace(parent_place, entry.contains("name") ? NameOf(entry, file, parent_place)
                                                                             : name);
  RequireKnownKeys(entry, {"template", "name", "tag", "layer", "active", "position", "rotation", "scale",
                           "overrides", "children"},
                   file, place);
  const Template* original = library_.FindTemplate(name);
  if (!original) throw ContentError(file, place, "no template named '" + name + "'");
  // If A holds an instance of B and B one of A, the stack is A, B when A turns up again, and the
  // build stops here instead of recursing without end. Using one template twice side by side is
  // fine, as the first has left the stack by then.
  if (std::find(building_.begin(), building_.end(), original) != building_.end())
    throw ContentError(file, place, "template '" + name + "' contains itself");
  // The order matters: the template is built first, the instance's own keys replace those of its
  // root, the overrides follow, and the added children come last. Override paths are therefore
  // looked up before those children exist.
  GameObject& root = BuildTemplate(*original, parent);
  ApplyObjectKeys(root, entry, file, place);
  if (entry.contains("overrides")) {
    const nlohmann::json& overrides = entry["overrides"];
    if (!overrides.is_array()) throw ContentError(file, place, "\"overrides\" is a list");
    for (std::size_t i = 0; i < overrides.size(); ++i)
      ApplyOverride(root, overrides[i], scope, place + " overrides[" + std::to_string(i) + "]");
  }
  BuildChildren(root, entry, scope, place);
  return root;
}

void Builder::BuildChildren(GameObject& object, const nlohmann::json& entry, const ScopePtr& scope,
                            const std::string& place) {
  if (!entry.contains("children")) return;
  const nlohmann::json& children = entry["children"];
  if (!children.is_array()) throw ContentError(scope->file, place, "\"children\" is a list");
  // Children share the parent's scope, so paths in them start from the same roots, not from the
  // parent.
  for (const nlohmann::json& child : children) BuildEntry(child, &object.transform(), scope, place);
}

void Builder::ApplyObjectKeys(GameObject& object, const nlohmann::json& entry, const std::string& file,
                              const std::string& place) {
  // None of these keys refers to another object, so the path lookup just answers null.
  const ReadContext ctx{file, [](std::string_view) { return nullptr; }};
  // Leaves the value alone when the key is absent. The field type is taken from the variable's
  // type, so the locals below decide what JSON is accepted.
  auto read = [&](const char* key, auto& value) {
    if (entry.contains(key))
      ReadValue(entry[key], FieldTypeOf<std::decay_t<decltype(value)>>::Get(), &value, ctx,
                place + "." + key);
  };
  // Starting from the object's present values means absent keys change nothing: an instance that
  // gives only "position" keeps the template's rotation and scale. Nothing is set on the object
  // until all keys have been read and the layer checked.
  std::string name = object.name(), tag = object.tag();
  int layer = object.layer();
  bool active = object.activeSelf();
  Vector3 position = object.transform().localPosition();
  Quaternion rotation = object.transform().localRotation();
  Vector3 scale = object.transform().localScale();
  read("name", name);
  read("tag", tag);
  read("layer", layer);
  read("active", active);
  read("position", position);
  read("rotation", rotation);
  read("scale", scale);
  if (layer < 0 || layer > 31) throw ContentError(file, place + ".layer", "a layer is 0 to 31");
  object.setName(name);
  object.setTag(tag);
  object.setLayer(layer);
  world_.SetActiveWhileBuilding(object, active);
  object.transform().setLocalPosition(position);
  object.transform().setLocalRotation(rotation);
  object.transform().setLocalScale(scale);
}

void Builder::ApplyOverride(GameObject& root, const nlohmann::json& change, const ScopePtr& scope,
                            const std::string& place) {
  const std::string& file = scope->file;
  if (!change.is_object()) throw ContentError(file, place, "an override is a JSON object");
  RequireKnownKeys(change, {"object", "component", "set"}, file, place);
  if (!change.contains("set") || !change["set"].is_object())
    throw ContentError(file, place, "an override needs the values to \"set\"");
  // Without an "object", or with an empty path, the change is for the instance's root. Other paths
  // start below it, so the root's own name is not part of them.
  GameObject* target = &root;
  if (change.contains("object")) {
    if (!change["object"].is_string()) throw ContentError(file, place, "\"object\" is a path");
    const std::string& path = change["object"].get_ref<const std::string&>();
    if (!path.empty()) {
      Transform* found = root.transform().Find(path);
      if (!found) throw ContentError(file, place, "no object at '" + path + "' in the template");
      target = &found->gameObject();
    }
  }
  const nlohmann::json& values = change["set"];
  // Without a component the values are object keys. They hold no references and so are applied at
  // once, not queued.
  if (!change.contains("component")) {
    RequireKnownKeys(values, {"name", "tag", "layer", "active", "position", "rotation", "scale"}, file, place);
    ApplyObjectKeys(*target, values, file, place);
    return;
  }
  if (!change["component"].is_string()) throw ContentError(file, place, "\"component\" is a type name");
  const std::string& type_name = change["component"].get_ref<const std::string&>();
  const TypeInfo* wanted = FindType(type_name);
  if (!wanted) throw ContentError(file, place, "unknown component type '" + type_name + "'");
  for (const auto& c : target->components()) {
    const TypeInfo* type = c->reflectedType();
    // The first component of the wanted type or of one derived from it is taken, so naming a base
    // type works. The values are then read against the component's actual type.
    if (type && type->IsA(*wanted)) {
      // Queued after the template's own values for that component, so ApplyFields, which goes in
      // order, lets the override win. It carries the scope of the file that wrote the override,
      // and references in it are looked up there, not in the template.
      pending_.push_back(PendingFields{Handle<Component>(c.get()), type, &values, scope,
                                       place + " > " + type_name});
      return;
    }
  }
  throw ContentError(file, place, "'" + target->name() + "' has no " + type_name);
}

// Finds the object a path means within one scope, or null. In a template the path starts below its
// single root, and an empty one is the root itself; in a scene the first part names a root.
GameObject* Builder::Resolve(const Scope& scope, std::string_view path) const {
  if (scope.roots.empty()) return nullptr;
  if (scope.is_template) {
    GameObject* root = scope.roots.front();
    if (path.empty()) return root;
    Transform* found = root->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  // "Street/Car/Wheel" splits into the root "Street" and the rest "Car/Wheel". Without a slash,
  // substr gets npos and first is the whole path.
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : scope.roots) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a failed search goes on to the next one. For a path without a
    // slash the first root of that name is returned.
    if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

void Builder::ApplyFields() {
  // The queue is taken over before any value is read, so a later call applies only what has been
  // gathered since.
  const std::vector<PendingFields> pending = std::move(pending_);
  pending_.clear();
  for (const PendingFields& p : pending) {
    Component* component = p.component.get();
    // The component was destroyed between being built and now, so its values are dropped.
    if (!component) continue;
    const ScopePtr scope = p.scope;
    // The lookup holds its own reference to the scope, and runs only now that the scope's roots
    // are filled in.
    const ReadContext ctx{scope->file, [this, scope](std::string_view path) { return Resolve(*scope, path); }};
    // Fields may be declared by a base type, so self_of is asked for the pointer that fits the
    // declaring type. "type" is named because it sits among the values in a component entry, where
    // BuildPlain has already used it.
    ReadFields(*p.values, *p.type, [component](const TypeInfo& declaring) { return declaring.self_of(component); },
               ctx, p.place, {"type"});
  }
}

}  // namespace engine
