/*
 * Keeps the process-wide registry of types, enums and built-in field types, and answers lookups by
 * name or by C++ type. Member lookups climb from a type through its bases. Event lists use the
 * same operation records to call their targets. Entries are not removed here, so the pointers and
 * references handed out stay good as the registry grows.
 */
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/hook_guard.h"
#include "platform/reflect.h"

namespace engine {

namespace {
// The maps by name own the infos and the maps by type borrow them. Holding each info through a
// unique_ptr keeps its address fixed when a map rehashes.
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name;
  std::unordered_map<std::type_index, TypeInfo*> by_type;
  std::map<std::string, std::unique_ptr<EnumInfo>, std::less<>> enums_by_name;
  std::unordered_map<std::type_index, EnumInfo*> enums_by_type;
  std::unordered_map<std::type_index, std::unique_ptr<FieldType>> builtins;
};

// Built on first use, so registration works from static initializers whatever order the files run
// in.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

TypeInfo& RegisterType(std::string_view name, std::type_index type) {
  Registry& r = TheRegistry();
  auto& slot = r.by_name[std::string(name)];
  // Registering a known name returns the existing info, which keeps the C++ type it was first made
  // with; the line below adds the new type as another key to it.
  if (!slot) slot = std::make_unique<TypeInfo>(std::string(name), type);
  r.by_type.insert_or_assign(type, slot.get());
  return *slot;
}

const TypeInfo* FindType(std::string_view name) {
  Registry& r = TheRegistry();
  auto it = r.by_name.find(name);
  return it == r.by_name.end() ? nullptr : it->second.get();
}

const TypeInfo* FindType(std::type_index type) {
  Registry& r = TheRegistry();
  auto it = r.by_type.find(type);
  return it == r.by_type.end() ? nullptr : it->second;
}

const TypeInfo* TypeOf(const Object& object) { return FindType(typeid(object)); }

EnumInfo& RegisterEnum(std::string_view name, std::type_index type) {
  Registry& r = TheRegistry();
  auto& slot = r.enums_by_name[std::string(name)];
  if (!slot) slot = std::make_unique<EnumInfo>(EnumInfo{std::string(name), {}});
  r.enums_by_type.insert_or_assign(type, slot.get());
  return *slot;
}

const EnumInfo* FindEnum(std::type_index type) {
  Registry& r = TheRegistry();
  auto it = r.enums_by_type.find(type);
  return it == r.enums_by_type.end() ? nullptr : it->second;
}

const FieldType& BuiltinFieldType(FieldKind kind, std::type_index type, std::string_view name) {
  // The C++ type alone is the key, so the kind and name given by the first call are the ones kept.
  auto& slot = TheRegistry().builtins[type];
  if (!slot) {
    slot = std::make_unique<FieldType>(kind, std::string(name), type, nullptr);
    switch (kind) {
      case FieldKind::Bool: slot->make = MakerOf<bool>(); break;
      case FieldKind::Int: slot->make = MakerOf<int>(); break;
      case FieldKind::Float: slot->make = MakerOf<float>(); break;
      case FieldKind::Double: slot->make = MakerOf<double>(); break;
      case FieldKind::String: slot->make = MakerOf<std::string>(); break;
      case FieldKind::Vector2: slot->make = MakerOf<Vector2>(); break;
      case FieldKind::Vector3: slot->make = MakerOf<Vector3>(); break;
      case FieldKind::Quaternion: slot->make = MakerOf<Quaternion>(); break;
      case FieldKind::Color: slot->make = MakerOf<Color>(); break;
      case FieldKind::EventList: slot->make = MakerOf<EventList>(); break;
      default: break;
    }
  }
  return *slot;
}

// The next step up for the lookups below. A base_type equal to cpp_type means no separate base is
// set; a component then falls back to Component. Component itself gives null, as does a base that
// isn't registered, and that ends the climb.
const TypeInfo* TypeInfo::base() const {
  if (base_type != cpp_type) return FindType(base_type);
  if (is_component && cpp_type != typeid(Component)) return FindType(typeid(Component));
  return nullptr;
}

// The nearest type is searched first, so a derived type's field hides a base's field of the same
// name. The owner is written only when a field is found.
const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field) {
        if (owner) *owner = t;
        return &f;
      }
    }
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindStaticField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    for (const FieldInfo& f : t->static_fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

// The owner matters to callers: an operation must be called with a pointer converted by the type
// that declares it, which may be a base.
const OperationInfo* TypeInfo::FindOperation(std::string_view op, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    for (const OperationInfo& o : t->operations) {
      if (o.name == op) {
        if (owner) *owner = t;
        return &o;
      }
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    // Comparing addresses is enough, since the registry holds a single info for each name.
    if (t == &other) return true;
  }
  return false;
}

}  // namespace engine

void EventList::Invoke() const {
  // A bound operation may change this list while it runs, so the calls go over a copy; such
  // changes count from the next Invoke.
  const std::vector<Binding> snapshot = bindings_;
  for (const Binding& b : snapshot) {
    Object* target = b.target.get();
    // The target may have been destroyed since it was bound; its binding is skipped and the others
    // still run.
    if (!target) continue;
    // Guarded one by one, so a binding that throws is logged and doesn't stop those after it.
    engine::GuardedCall(b.operation->name, [&] {
      b.operation->call(b.owner_type->self_of(target), b.argument.get(), nullptr);
    });
  }
}
