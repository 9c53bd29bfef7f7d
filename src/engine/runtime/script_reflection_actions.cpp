// The input-script actions that go through reflection: "invoke" calls a
// bindable operation, "inspect" prints fields as a trace line.
#include "engine/base/content_error.h"
#include "engine/base/json_text.h"
#include "engine/base/trace.h"
#include "engine/core/content/field_io.h"
#include "engine/core/world.h"
#include "engine/runtime/input_script.h"
#include "platform/reflect.h"

namespace engine {

namespace {

// What a script line points at, filled by FindTarget. After a successful search component is null
// only if the caller allowed class-wide access, so InspectAction tests it before use and
// InvokeAction need not.
struct Target {
  const TypeInfo* type = nullptr;  // the named component type (or GameObject)
  Object* component = nullptr;     // the component, or the object itself; null for class-wide access
  std::string object_path;
};

// Depth-first search, an object before its children, for the first live component of the type or
// one derived from it. An inactive object ends the search of its whole branch; null means nothing
// was found there.
Component* FirstActive(GameObject& object, const TypeInfo& type) {
  if (!object.activeInHierarchy()) return nullptr;
  for (const auto& c : object.components()) {
    const TypeInfo* t = c->reflectedType();
    if (t && t->IsA(type) && !c->isDestroyed()) return c.get();
  }
  for (int i = 0; i < object.transform().childCount(); ++i) {
    if (Component* found = FirstActive(object.transform().GetChild(i)->gameObject(), type)) return found;
  }
  return nullptr;
}

// Finds what a line names; on failure reports the line and returns false.
bool FindTarget(const nlohmann::json& value, int line, bool class_wide_ok, Target& target) {
  if (!value.is_object() || !value.contains("component") || !value["component"].is_string()) {
    ReportSkippedLine(line, "needs \"component\": a type name");
    return false;
  }
  const std::string name = value["component"].get<std::string>();
  target.type = FindType(name);
  const bool whole_object = target.type == FindType(typeid(GameObject));
  if (!target.type || !(target.type->is_component || whole_object)) {
    ReportSkippedLine(line, "no component type '" + name + "'");
    return false;
  }
  World& world = *World::Current();
  if (whole_object) {
    // Operations of the object itself (SetActive) need it named by path.
    target.object_path = value.contains("object") && value["object"].is_string() ? value["object"].get<std::string>() : "";
    target.component = world.FindPath(target.object_path);
    if (!target.component) ReportSkippedLine(line, "GameObject needs \"object\": a path to an object that exists");
    return target.component != nullptr;
  }
  if (value.contains("object")) {
    if (!value["object"].is_string()) {
      ReportSkippedLine(line, "\"object\" is a path");
      return false;
    }
    target.object_path = value["object"].get<std::string>();
    GameObject* object = world.FindPath(target.object_path);
    if (!object) {
      ReportSkippedLine(line, "no object at '" + target.object_path + "'");
      return false;
    }
    // No activity test here, unlike the search below, which passes over inactive objects.
    for (const auto& c : object->components()) {
      const TypeInfo* t = c->reflectedType();
      if (t && t->IsA(*target.type) && !c->isDestroyed()) target.component = c.get();
      if (target.component) break;
    }
    if (!target.component) {
      ReportSkippedLine(line, "'" + target.object_path + "' has no " + name);
      return false;
    }
    return true;
  }
  // Without a path the roots are tried in order and the first match wins, so the object hit
  // depends on the order of the scene; its path is kept for the trace.
  for (GameObject* root : world.roots()) {
    if (Component* found = FirstActive(*root, *target.type)) {
      target.component = found;
      target.object_path = found->gameObject().path();
      return true;
    }
  }
  // Success with component null and an empty path: the type alone is enough for reading static
  // fields.
  if (class_wide_ok) return true;
  ReportSkippedLine(line, "no active " + name);
  return false;
}

// Names the script line as the source of a bad argument, and resolves object paths against the
// world that is current at lookup.
ReadContext LiveContext(int line) {
  return ReadContext{"input line " + std::to_string(line),
                     [](std::string_view path) { return World::Current()->FindPath(path); }};
}

void InvokeAction(const nlohmann::json& script_line, int line) {
  const nlohmann::json& value = script_line["invoke"];
  Target target;
  if (!FindTarget(value, line, false, target)) return;
  if (!value.contains("op") || !value["op"].is_string()) {
    ReportSkippedLine(line, "needs \"op\": an operation name");
    return;
  }
  const std::string op_name = value["op"].get<std::string>();
  const TypeInfo* declaring = nullptr;
  // The lookup uses the component's own type, so a line that names a base class can still call an
  // operation declared in a derived one.
  const TypeInfo* actual = TypeOf(*target.component);
  const OperationInfo* op = actual->FindOperation(op_name, &declaring);
  if (!op) {
    ReportSkippedLine(line, actual->name + " has no operation '" + op_name + "'");
    return;
  }
  std::shared_ptr<void> argument;
  if (op->argument) {
    if (!value.contains("arg")) {
      ReportSkippedLine(line, "'" + op_name + "' needs an argument (" + op->argument->name + ")");
      return;
    }
    // The argument type makes its own untyped storage; a value that cannot be read into it skips
    // the line before the operation is called.
    argument = op->argument->make();
    try {
      ReadValue(value["arg"], *op->argument, argument.get(), LiveContext(line), "arg");
    } catch (const ContentError& e) {
      ReportSkippedLine(line, e.what());
      return;
    }
  }
  std::shared_ptr<void> result = op->result ? op->result->make() : nullptr;
  // self_of is asked of the declaring type, since the operation may come from a base class. The
  // trace below uses the type and path gathered before the call, not the component, which the
  // operation may have destroyed.
  op->call(declaring->self_of(target.component), argument.get(), result.get());
  nlohmann::json fields = {{"component", actual->name}, {"object", target.object_path}, {"op", op_name}};
  if (op->result) fields["result"] = WriteValue(*op->result, result.get());
  trace::Emit("invoke", fields);
}

void InspectAction(const nlohmann::json& script_line, int line) {
  const nlohmann::json& value = script_line["inspect"];
  Target target;
  if (!FindTarget(value, line, true, target)) return;
  if (!value.contains("fields") || !value["fields"].is_array()) {
    ReportSkippedLine(line, "needs \"fields\": a list of names");
    return;
  }
  nlohmann::json values = nlohmann::json::object();
  for (const nlohmann::json& name : value["fields"]) {
    // A name that is not a string is looked up by its JSON text, so 5 ends as an unknown field '5'
    // rather than an exception.
    const std::string field = name.is_string() ? name.get<std::string>() : name.dump();
    const TypeInfo* actual = target.component ? TypeOf(*target.component) : target.type;
    const TypeInfo* declaring = nullptr;
    // Static fields are tried first and need no object, so they can be read when component is
    // null; they hide an instance field of the same name.
    if (const FieldInfo* f = actual->FindStaticField(field)) {
      values[field] = WriteField(*f, nullptr);
    } else if (const FieldInfo* g = actual->FindField(field, &declaring); g && target.component) {
      values[field] = WriteField(*g, declaring->self_of(target.component));
    } else {
      ReportSkippedLine(line, actual->name + " has no field '" + ExcerptText(field) + "'" +
                                  (target.component ? "" : " readable without an object"));
      // One unreadable name drops the whole line, so an inspect trace has a value for each name
      // asked for.
      return;
    }
  }
  // Reports the type the script named, where invoke reports the component's actual type; object is
  // null for class-wide access.
  trace::Emit("inspect", {{"component", target.type->name},
                          {"object", target.component ? nlohmann::json(target.object_path) : nlohmann::json()},
                          {"values", values}});
}

// Registration happens during static initialisation; the constant exists so that the lambda is
// called, and nothing here reads it.
[[maybe_unused]] const bool kRegistered = [] {
  RegisterInputAction("invoke", InvokeAction);
  RegisterInputAction("inspect", InspectAction);
  return true;
}();

}  // namespace
}  // namespace engine
