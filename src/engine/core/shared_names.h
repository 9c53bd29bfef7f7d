#pragma once
// The names code declares (platform/shared_names.h) and their check against
// loaded content. Each facility registers the check of the kinds it knows
// (animation checks animator states and parameters); a kind nobody checks is
// passed over, as content without that facility cannot name it.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/game_object.h"
#include "platform/shared_names.h"

namespace engine {

class ContentLibrary;
struct TypeInfo;

// Every declaration alive, in the order they were made.
const std::vector<const SharedName*>& DeclaredNames();

// One component built from content, and where content placed it.
struct PlacedComponent {
  Component* component;
  const TypeInfo* type;
  std::string file;
  std::string place;
  // The scene (or lone template) whose building placed it.
  std::string built_in;
};

// Everything a validation built from content: every template on its own and
// every scene.
struct ContentView {
  const ContentLibrary& library;
  std::vector<GameObject*> objects;
  std::vector<PlacedComponent> components;

  // The placements of components of `type` or a type derived from it.
  std::vector<const PlacedComponent*> PlacementsOf(std::type_index type) const;
};

// Checks `names` (every declaration of one kind) against the content, each
// where content places its owner; throws a ContentError for the first fault.
using NameCheck =
    std::function<void(const ContentView& content, const std::vector<const SharedName*>& names)>;
bool RegisterNameCheck(NameKind kind, NameCheck check);

// Runs every registered check on the declarations alive.
void CheckSharedNames(const ContentView& content);

// A facility's own rule across what content placed (what a director's
// bindings name, say), which no declared name drives; throws a ContentError
// for the first fault. Run after the name checks.
using ContentCheck = std::function<void(const ContentView& content)>;
bool RegisterContentCheck(ContentCheck check);
void RunContentChecks(const ContentView& content);

// "which <what> (declared at src/...:12)": the tail of a fault's message.
std::string DeclaredBy(const SharedName& name, const std::string& what);

}  // namespace engine
