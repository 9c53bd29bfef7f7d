/*
 * Collects declared names and the checks that compare them with content. A SharedName enters the
 * registry when constructed and leaves it when destroyed, while facilities register checks by name
 * kind or for content as a whole. CheckSharedNames then hands each kind's check the matching
 * names, and the content checks run separately.
 */
#include "engine/core/shared_names.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/reflect.h"

namespace engine {

namespace {
std::vector<const SharedName*>& Registry() {
  // A function-local static is built on first use, so a SharedName or check with static storage in
  // another source file can register whatever the initialisation order.
  static std::vector<const SharedName*> names;
  return names;
}

std::map<NameKind, NameCheck>& Checks() {
  static std::map<NameKind, NameCheck> checks;
  return checks;
}

std::vector<ContentCheck>& ContentChecks() {
  static std::vector<ContentCheck> checks;
  return checks;
}
}  // namespace

const std::vector<const SharedName*>& DeclaredNames() { return Registry(); }

std::vector<const PlacedComponent*> ContentView::PlacementsOf(std::type_index type) const {
  std::vector<const PlacedComponent*> found;
  const TypeInfo* wanted = FindType(type);
  // An unregistered type gives an empty result, just like a type that content never places.
  if (!wanted) return found;
  // Content places a few types many times over: each type's chain is walked once.
  std::unordered_map<const TypeInfo*, bool> is_wanted;
  for (const PlacedComponent& placed : components) {
    const auto [it, added] = is_wanted.try_emplace(placed.type, false);
    if (added) it->second = placed.type->IsA(*wanted);
    if (it->second) found.push_back(&placed);
  }
  return found;
}

bool RegisterNameCheck(NameKind kind, NameCheck check) {
  // One check per kind: a second registration replaces the first.
  Checks()[kind] = std::move(check);
  return true;
}

void CheckSharedNames(const ContentView& content) {
  // Checks run in the order of NameKind, not of registration, and a check is called even when no
  // name of its kind is declared.
  for (const auto& [kind, check] : Checks()) {
    std::vector<const SharedName*> names;
    std::copy_if(Registry().begin(), Registry().end(), std::back_inserter(names),
                 [kind = kind](const SharedName* name) { return name->kind() == kind; });
    check(content, names);
  }
}

bool RegisterContentCheck(ContentCheck check) {
  ContentChecks().push_back(std::move(check));
  return true;
}

void RunContentChecks(const ContentView& content) {
  for (const ContentCheck& check : ContentChecks()) check(content);
}

std::string DeclaredBy(const SharedName& name, const std::string& what) {
  return "which " + what + " (declared at " + name.declaredAt() + ")";
}

}  // namespace engine

SharedName::SharedName(NameKind kind, std::type_index owner, std::string text, DeclarationPlace where,
                       std::type_index holder)
    : kind_(kind), owner_(owner), holder_(holder), text_(std::move(text)), where_(where) {
  engine::Registry().push_back(this);
}

SharedName::~SharedName() { std::erase(engine::Registry(), this); }

std::string SharedName::declaredAt() const {
  // From the project's own folder on, however the compiler was handed the path.
  std::string file = where_.file;
  for (const char* folder : {"src/", "tests/"}) {
    const std::size_t at = file.rfind(std::string("/") + folder);
    // The last match counts: "/p/src/ui/menu.cpp" becomes "src/ui/menu.cpp". A path that already
    // starts with "src/" has no slash before it and stays whole.
    if (at != std::string::npos) file.erase(0, at + 1);
  }
  return file + ":" + std::to_string(where_.line);
}
