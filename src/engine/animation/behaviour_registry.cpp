/*
 * Keeps a table from behaviour name to factory and turns a BehaviourDef into a live object with
 * its fields set. Registration fills the table that lookups read.
 */
#include "engine/animation/behaviour_registry.h"

#include <map>

#include "engine/core/content/field_io.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registrations made during static
// initialisation work in whatever order they run.
std::map<std::string, BehaviourFactory, std::less<>>& Factories() {
  static std::map<std::string, BehaviourFactory, std::less<>> factories;
  return factories;
}
}  // namespace

bool RegisterBehaviour(std::string_view name, BehaviourFactory factory) {
  // Registering a name again replaces its factory.
  Factories().insert_or_assign(std::string(name), factory);
  return true;
}

BehaviourFactory FindBehaviour(std::string_view name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second;
}

// def.create and def.type must be non-null; both are used unchecked.
std::unique_ptr<StateMachineBehaviour> InstantiateBehaviour(const BehaviourDef& def,
                                                            const std::string& file) {
  std::unique_ptr<StateMachineBehaviour> behaviour = def.create();
  // A controller belongs to no scene: its values cannot name scene objects.
  const ReadContext context{file, [](std::string_view) -> GameObject* { return nullptr; }};
  ReadFields(
      def.fields, *def.type,
      [&](const TypeInfo& declaring) { return declaring.self_of(behaviour.get()); }, context,
      def.place + ".fields");
  return behaviour;
}

}  // namespace engine
