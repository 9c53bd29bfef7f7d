// Animator states and parameters that code names, checked against the
// controllers the naming component's animators play.
#include <algorithm>

#include "engine/animation/controller_library.h"
#include "engine/base/content_error.h"
#include "engine/core/content/field_visit.h"
#include "engine/core/shared_names.h"

namespace engine {

namespace {

// The controllers of the Animator on the component's own object and of the
// Animators its fields name, as content set them.
std::vector<const ControllerData*> ControllersReachedBy(const PlacedComponent& placed) {
  std::vector<const ControllerData*> found;
  auto add = [&found](const Animator* animator) {
    if (!animator || !animator->controller()) return;
    const ControllerData* data = &animator->controller()->data();
    if (std::find(found.begin(), found.end(), data) == found.end()) found.push_back(data);
  };
  add(placed.component->gameObject().GetComponent<Animator>());
  VisitFieldValues(*placed.component, *placed.type, placed.place,
                   [&add](const FieldType& type, const void* value, const std::string&) {
                     if (type.kind == FieldKind::ComponentRef && type.pointee == typeid(Animator))
                       add(static_cast<const Animator*>(type.get_reference(value)));
                   });
  return found;
}

bool HasState(const ControllerData& controller, std::string_view state) {
  return std::any_of(controller.layers.begin(), controller.layers.end(),
                     [state](const LayerDef& layer) { return layer.FindState(state) >= 0; });
}

bool HasParameter(const ControllerData& controller, std::string_view parameter) {
  return controller.FindParameter(parameter) >= 0;
}

std::string FilesOf(const std::vector<const ControllerData*>& controllers) {
  std::string files;
  for (const ControllerData* c : controllers) files += (files.empty() ? "" : " or ") + c->file;
  return files;
}

// At each placement of its owner, a name is in one of the controllers that
// placement reaches; when content gives it no animator (the code finds one at
// run time), in one of all the controllers.
template <bool (*Has)(const ControllerData&, std::string_view)>
void CheckAnimatorNames(const ContentView& content, const std::vector<const SharedName*>& names,
                        const std::string& what, const std::string& action) {
  for (const SharedName* name : names) {
    const auto has = [name](const ControllerData* c) { return Has(*c, name->str()); };
    for (const PlacedComponent* placed : content.PlacementsOf(name->owner())) {
      const std::vector<const ControllerData*> reached = ControllersReachedBy(*placed);
      const std::vector<const ControllerData*> candidates =
          reached.empty() ? AllAnimatorControllers() : reached;
      if (std::any_of(candidates.begin(), candidates.end(), has)) continue;
      const std::string where = reached.empty() ? "any animator controller" : FilesOf(reached);
      throw ContentError(placed->file, placed->place,
                         "no " + what + " '" + name->str() + "' in " + where + ", " +
                             DeclaredBy(*name, placed->type->name + " " + action));
    }
  }
}

void CheckStates(const ContentView& content, const std::vector<const SharedName*>& names) {
  CheckAnimatorNames<HasState>(content, names, "state", "plays");
}

void CheckParameters(const ContentView& content, const std::vector<const SharedName*>& names) {
  CheckAnimatorNames<HasParameter>(content, names, "parameter", "sets");
}

[[maybe_unused]] const bool kChecks = RegisterNameCheck(NameKind::AnimatorState, CheckStates) &&
                                      RegisterNameCheck(NameKind::AnimatorParameter, CheckParameters);

}  // namespace

}  // namespace engine
