/*
 * Turns content JSON into typed field values and back, steered by the reflection data in FieldType
 * and TypeInfo. ReadFields matches an object's keys to a type's fields and hands each value to
 * ReadValue, which switches on the field's kind, calling itself for list elements and ReadFields
 * for records. The place text grows on the way down, so a ContentError can point at something like
 * "Door.items[2].x"; fields written before the fault are not rolled back. WriteValue and
 * WriteField go the other way, and write only the target and operation of an event binding.
 */
#include "engine/core/content/field_io.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/content_error.h"
#include "engine/base/number_chars.h"
#include "engine/base/json_text.h"
#include "engine/core/content/library.h"
#include "engine/core/settings.h"

namespace engine {

namespace {

// Marked noreturn so that a switch case ending in Fail, such as Enum, needs no return after it.
[[noreturn]] void Fail(const ReadContext& ctx, const std::string& place, const std::string& what) {
  throw ContentError(ctx.file, place, what);
}

// Whole numbers pass as well, because is_number covers integers and floats alike.
float ReadFloat(const nlohmann::json& v, const ReadContext& ctx, const std::string& place) {
  if (!v.is_number()) Fail(ctx, place, "expected a number, found " + Excerpt(v));
  return v.get<float>();
}

// [x, y, ...] of exactly one of the allowed sizes.
std::vector<float> ReadNumbers(const nlohmann::json& v, std::initializer_list<std::size_t> sizes,
                               const std::string& what, const ReadContext& ctx,
                               const std::string& place) {
  // The array test comes first because size() also counts an object's keys: {"x": 1, "y": 2} would
  // otherwise pass as two numbers.
  const bool size_ok = v.is_array() && std::find(sizes.begin(), sizes.end(), v.size()) != sizes.end();
  if (!size_ok) Fail(ctx, place, "expected " + what + ", found " + Excerpt(v));
  std::vector<float> numbers;
  for (std::size_t i = 0; i < v.size(); ++i)
    numbers.push_back(ReadFloat(v[i], ctx, place + "[" + std::to_string(i) + "]"));
  return numbers;
}

// Takes hex text or a list of numbers. Hex pairs are divided by 255, so "#FF8000" gives 1.0, about
// 0.502 and 0.0 with alpha 1.0; list numbers are taken as they are, without a range check.
Color ReadColor(const nlohmann::json& v, const ReadContext& ctx, const std::string& place) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c); });
    if (!hex) Fail(ctx, place, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Excerpt(v));
    // `at` is where a pair starts in the text. Position 0 holds the '#', so red is at 1, green at
    // 3, blue at 5 and alpha, when there is one, at 7.
    auto channel = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    return Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
  }
  const auto n = ReadNumbers(v, {3, 4}, "a colour [r, g, b] or [r, g, b, a]", ctx, place);
  return Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// Each binding is checked against the reflected operation while it is read: the target must
// resolve, a named component must be on it, and "arg" must be there exactly when the operation
// takes an argument. A fault therefore shows at load and not when the event fires.
void ReadEventList(const nlohmann::json& v, EventList& list, const ReadContext& ctx,
                   const std::string& place) {
  if (!v.is_array()) Fail(ctx, place, "expected a list of bindings, found " + Excerpt(v));
  // Drops the bindings the field already held, so that the content replaces them instead of adding
  // to them.
  list = EventList{};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string at = place + "[" + std::to_string(i) + "]";
    const nlohmann::json& b = v[i];
    // b is const, and operator[] on a const JSON object must not be given a missing key, so both
    // keys are known to exist before b["target"] and b["op"] are used below.
    if (!b.is_object() || !b.contains("target") || !b.contains("op"))
      Fail(ctx, at, "a binding needs \"target\" and \"op\"");
    for (auto it = b.begin(); it != b.end(); ++it) {
      if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
        Fail(ctx, at, "unknown key '" + it.key() + "'");
    }
    if (!b["target"].is_string() || !b["op"].is_string())
      Fail(ctx, at, "\"target\" and \"op\" are names");
    const std::string target_path = b["target"].get<std::string>();
    GameObject* target = ctx.resolve(target_path);
    if (!target) Fail(ctx, at, "no object at '" + target_path + "'");

    EventList::Binding binding;
    const TypeInfo* type = nullptr;
    if (b.contains("component")) {
      if (!b["component"].is_string()) Fail(ctx, at, "\"component\" is a type name");
      const std::string type_name = b["component"].get<std::string>();
      const TypeInfo* wanted = FindType(type_name);
      if (!wanted || !wanted->is_component) Fail(ctx, at, "unknown component type '" + type_name + "'");
      // The first component that is of the wanted type or derives from it is bound. `type` keeps
      // the component's own reflected type, not the wanted one, so "op" is looked up on the type
      // the object really has.
      for (const auto& c : target->components()) {
        const TypeInfo* t = c->reflectedType();
        if (t && t->IsA(*wanted)) {
          binding.target = Handle<Object>(c.get());
          type = t;
          break;
        }
      }
      if (!type) Fail(ctx, at, "'" + target_path + "' has no " + type_name);
    } else {
      binding.target = Handle<Object>(target);
      // GameObject must be registered for reflection, because `type` is dereferenced right below.
      type = FindType(typeid(GameObject));
    }
    const std::string op_name = b["op"].get<std::string>();
    binding.operation = type->FindOperation(op_name, &binding.owner_type);
    if (!binding.operation) Fail(ctx, at, type->name + " has no operation '" + op_name + "'");
    const FieldType* arg = binding.operation->argument;
    if (arg && !b.contains("arg")) Fail(ctx, at, "'" + op_name + "' needs an argument (" + arg->name + ")");
    if (!arg && b.contains("arg")) Fail(ctx, at, "'" + op_name + "' takes no argument");
    if (arg) {
      // The operation's declared type makes the storage and ReadValue fills it, so "arg" follows
      // the same rules as a field of that type, including references and the "setting" form.
      binding.argument = arg->make();
      ReadValue(b["arg"], *arg, binding.argument.get(), ctx, at + ".arg");
    }
    list.Add(std::move(binding));
  }
}

// field.check returns null for an accepted value, otherwise a text saying what was expected. The
// message quotes `raw`, the JSON as the file has it, so a value taken from a setting is shown as
// the {"setting": ...} object and not as what it led to.
void Check(const FieldInfo& field, const void* value, const nlohmann::json& raw, const ReadContext& ctx,
           const std::string& place) {
  if (!field.check) return;
  if (const char* expected = field.check(value)) Fail(ctx, place, std::string(expected) + ", found " + Excerpt(raw));
}

}  // namespace

// `dst` must point at a live object of the C++ type that type.kind stands for, since the switch
// casts it without a test. For lists and records the function works its way down, extending
// `place` at each step.
void ReadValue(const nlohmann::json& raw, const FieldType& type, void* dst, const ReadContext& ctx,
               const std::string& place) {
  // {"setting": "ads.sdk_key"} takes the value from the run's settings.
  const nlohmann::json* value = &raw;
  // Only an object with this single key counts; with a second key beside it the object is read as
  // ordinary JSON. The value found replaces the raw one for every kind below and is not itself
  // looked up again, so a setting cannot simply name another setting.
  if (raw.is_object() && raw.size() == 1 && raw.contains("setting")) {
    if (!raw["setting"].is_string()) Fail(ctx, place, "\"setting\" names a settings key");
    value = Settings::Find(raw["setting"].get<std::string>());
    if (!value) Fail(ctx, place, "no setting '" + raw["setting"].get<std::string>() + "'");
  }
  const nlohmann::json& v = *value;
  switch (type.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) Fail(ctx, place, "expected true or false, found " + Excerpt(v));
      *static_cast<bool*>(dst) = v.get<bool>();
      return;
    case FieldKind::Int: {
      // The parser stores 3.0 as a floating-point number, so it is refused here although its value
      // is whole.
      if (!v.is_number_integer()) Fail(ctx, place, "expected a whole number, found " + Excerpt(v));
      // Values that do not fit a signed 64-bit integer have to be caught before the conversion:
      // 18446744073709551615 would turn into -1 as a long long and then pass the range test below.
      const bool huge = v.is_number_unsigned() && v.get<unsigned long long>() > std::numeric_limits<int>::max();
      const auto n = v.get<long long>();
      if (huge || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Fail(ctx, place, "number out of the 32-bit range: " + Excerpt(v));
      *static_cast<int*>(dst) = static_cast<int>(n);
      return;
    }
    case FieldKind::Float: *static_cast<float*>(dst) = ReadFloat(v, ctx, place); return;
    case FieldKind::Double:
      if (!v.is_number()) Fail(ctx, place, "expected a number, found " + Excerpt(v));
      *static_cast<double*>(dst) = v.get<double>();
      return;
    case FieldKind::String:
      if (!v.is_string()) Fail(ctx, place, "expected a text, found " + Excerpt(v));
      *static_cast<std::string*>(dst) = v.get<std::string>();
      return;
    case FieldKind::Vector2: {
      const auto n = ReadNumbers(v, {2}, "[x, y]", ctx, place);
      *static_cast<Vector2*>(dst) = Vector2{n[0], n[1]};
      return;
    }
    case FieldKind::Vector3: {
      const auto n = ReadNumbers(v, {3}, "[x, y, z]", ctx, place);
      *static_cast<Vector3*>(dst) = Vector3{n[0], n[1], n[2]};
      return;
    }
    case FieldKind::Quaternion: {
      // The count decides the meaning: three numbers are angles for Quaternion::Euler, four are
      // the components themselves, stored without being normalised here.
      const auto n = ReadNumbers(v, {3, 4}, "Euler angles [x, y, z] or [x, y, z, w]", ctx, place);
      *static_cast<Quaternion*>(dst) =
          n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion{n[0], n[1], n[2], n[3]};
      return;
    }
    case FieldKind::Color: *static_cast<Color*>(dst) = ReadColor(v, ctx, place); return;
    case FieldKind::Enum: {
      const EnumInfo* info = FindEnum(type.cpp_type);
      if (!info) Fail(ctx, place, "enumeration " + type.name + " has no registered names");
      std::string names;
      // Collects the names while searching, so that a failed search can list the choices in its
      // message. Only text can match; the enumerator's number is not accepted. The store goes
      // through set_enum because the enumeration's own type is not known here.
      for (const auto& [name, number] : info->values) {
        if (v.is_string() && v.get<std::string>() == name) {
          type.set_enum(dst, number);
          return;
        }
        names += (names.empty() ? "" : ", ") + name;
      }
      Fail(ctx, place, "expected one of " + names + ", found " + Excerpt(v));
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // An explicit null clears the reference, while a path that leads nowhere is a fault, so a
      // misspelt path cannot pass for an empty reference.
      if (v.is_null()) {
        type.set_reference(dst, nullptr);
        return;
      }
      if (!v.is_string()) Fail(ctx, place, "expected an object path, found " + Excerpt(v));
      const std::string path = v.get<std::string>();
      GameObject* target = ctx.resolve(path);
      if (!target) Fail(ctx, place, "no object at '" + path + "'");
      if (type.kind == FieldKind::ObjectRef) {
        type.set_reference(dst, target);
        return;
      }
      // The JSON names only the object; which of its components is meant follows from the field's
      // type.
      Component* component = type.find_component(*target);
      if (!component) {
        // Prefers the reflected name of the component type and falls back on the field type's name
        // when the pointee is not registered.
        const TypeInfo* wanted = FindType(type.pointee);
        Fail(ctx, place, "'" + path + "' has no " + (wanted ? wanted->name : type.name));
      }
      type.set_reference(dst, component);
      return;
    }
    case FieldKind::List: {
      if (!v.is_array()) Fail(ctx, place, "expected a list, found " + Excerpt(v));
      // Every element needs storage before the loop, since ReadValue writes straight into the
      // address list_at returns.
      type.list_resize(dst, v.size());
      for (std::size_t i = 0; i < v.size(); ++i)
        ReadValue(v[i], *type.element, type.list_at(dst, i), ctx, place + "[" + std::to_string(i) + "]");
      return;
    }
    case FieldKind::Record: {
      const TypeInfo* record = FindType(type.cpp_type);
      if (!record) Fail(ctx, place, "record type " + type.name + " is not reflected");
      if (!v.is_object()) Fail(ctx, place, "expected an object of " + type.name + " fields, found " + Excerpt(v));
      // A record gives the same pointer for every declaring type, so a reflected base of a record
      // has to start at the record's own address. Fields the JSON leaves out keep their current
      // values.
      ReadFields(v, *record, [dst](const TypeInfo&) { return dst; }, ctx, place);
      return;
    }
    case FieldKind::EventList: ReadEventList(v, *static_cast<EventList*>(dst), ctx, place); return;
    case FieldKind::Asset: {
      if (v.is_null()) {
        type.set_asset(dst, nullptr);
        return;
      }
      if (!v.is_string()) Fail(ctx, place, "expected the name of a " + type.asset_kind + ", found " + Excerpt(v));
      const AssetKind* kind = FindAssetKind(type.asset_kind);
      // An unregistered asset kind and an unknown name both end as null and give the same fault.
      const void* asset = kind ? kind->find(v.get<std::string>()) : nullptr;
      if (!asset) Fail(ctx, place, "no " + type.asset_kind + " named '" + v.get<std::string>() + "'");
      type.set_asset(dst, asset);
      return;
    }
  }
}

// Works in two passes. The first checks every key and writes nothing, so a misspelt key fails
// before any field of this object has changed; the second sets the fields in declared order,
// whatever order the file uses. A field without a key is left alone.
void ReadFields(const nlohmann::json& values, const TypeInfo& type,
                const std::function<void*(const TypeInfo& declaring)>& self_for,
                const ReadContext& ctx, const std::string& place,
                std::initializer_list<const char*> skip) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
    if (!type.FindField(it.key())) Fail(ctx, place, type.name + " has no field '" + it.key() + "'");
  }
  // Fields are set in the order the type declares them (bases first), so a
  // value that depends on another (a slider's value on its range) lands last.
  std::vector<const TypeInfo*> chain;
  // Inserting at the front turns the walk from derived to base around: for C derived from B
  // derived from A, the chain becomes A, B, C.
  for (const TypeInfo* t = &type; t; t = t->base()) chain.insert(chain.begin(), t);
  for (const TypeInfo* declaring : chain) {
    for (const FieldInfo& field : declaring->fields) {
      auto it = values.find(field.name);
      // When a base and a derived type both declare a name, only the field that FindField picks
      // for the whole type is set, so one key never sets two fields.
      if (it == values.end() || type.FindField(field.name) != &field) continue;
      const std::string at = place + "." + field.name;
      void* self = self_for(*declaring);
      // A field with an address is written in place and checked afterwards. One behind a setter is
      // read into a temporary and checked first, so the setter is not called with a value that
      // failed its check.
      if (field.address) {
        ReadValue(*it, *field.type, field.address(self), ctx, at);
        Check(field, field.address(self), *it, ctx, at);
      } else {
        std::shared_ptr<void> value = field.type->make();
        ReadValue(*it, *field.type, value.get(), ctx, at);
        Check(field, value.get(), *it, ctx, at);
        field.set(self, value.get());
      }
    }
  }
}

// to_chars without a precision writes the shortest digits that still identify the float, and
// reading those as a double gives 0.1 for 0.1f, where a plain cast would give 0.10000000149011612.
// The text has no terminating zero, so written.ptr marks its end.
double JsonNumberOf(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  FromChars(text, written.ptr, shortest);
  return shortest;
}

// As in ReadValue, `src` must really be of the type that type.kind stands for.
nlohmann::json WriteValue(const FieldType& type, const void* src) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(src);
    case FieldKind::Int: return *static_cast<const int*>(src);
    case FieldKind::Float: {
      const float f = *static_cast<const float*>(src);
      // JSON has no NaN or infinity and the library would print null for them, so they go out as
      // text such as "inf" or "nan".
      return std::isfinite(f) ? nlohmann::json(JsonNumberOf(f)) : nlohmann::json(std::to_string(f));
    }
    case FieldKind::Double: return *static_cast<const double*>(src);
    case FieldKind::String: return *static_cast<const std::string*>(src);
    case FieldKind::Vector2: {
      const auto& v = *static_cast<const Vector2*>(src);
      return {v.x, v.y};
    }
    case FieldKind::Vector3: {
      const auto& v = *static_cast<const Vector3*>(src);
      return {v.x, v.y, v.z};
    }
    case FieldKind::Quaternion: {
      // Written as three angles, which is the form ReadValue takes for Euler input.
      const Vector3 e = static_cast<const Quaternion*>(src)->eulerAngles();
      return {e.x, e.y, e.z};
    }
    case FieldKind::Color: {
      const auto& c = *static_cast<const Color*>(src);
      return {c.r, c.g, c.b, c.a};
    }
    case FieldKind::Enum: {
      const int value = type.get_enum(src);
      if (const EnumInfo* info = FindEnum(type.cpp_type)) {
        for (const auto& [name, number] : info->values) {
          if (number == value) return name;
        }
      }
      // A value without a registered name, or an enumeration that was never registered, goes out
      // as its number.
      return value;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      const Object* target = type.get_reference(src);
      if (!target) return nullptr;
      if (auto* object = dynamic_cast<const GameObject*>(target)) return object->path();
      // A component is written as the path of the object that holds it. The static_cast relies on
      // references pointing at nothing but game objects and components.
      return static_cast<const Component*>(target)->gameObject().path();
    }
    case FieldKind::List: {
      nlohmann::json list = nlohmann::json::array();
      // list_at wants a mutable pointer; the elements are only read here.
      void* mutable_src = const_cast<void*>(src);
      for (std::size_t i = 0; i < type.list_size(src); ++i)
        list.push_back(WriteValue(*type.element, type.list_at(mutable_src, i)));
      return list;
    }
    case FieldKind::Record: {
      nlohmann::json record = nlohmann::json::object();
      if (const TypeInfo* info = FindType(type.cpp_type)) {
        for (const FieldInfo& f : info->fields) record[f.name] = WriteField(f, const_cast<void*>(src));
      }
      return record;
    }
    case FieldKind::EventList: {
      nlohmann::json list = nlohmann::json::array();
      for (const auto& b : static_cast<const EventList*>(src)->bindings()) {
        // A binding whose handle yields no object is kept with a null target, so entries in the
        // output stay in step with the bindings.
        const Object* target = b.target.get();
        const GameObject* object = dynamic_cast<const GameObject*>(target);
        if (!object && target) object = &static_cast<const Component*>(target)->gameObject();
        // The library turns a braced list of name and value pairs into an object, so each entry
        // reads {"target": ..., "op": ...}.
        list.push_back({{"target", object ? nlohmann::json(object->path()) : nlohmann::json(nullptr)},
                        {"op", b.operation->name}});
      }
      return list;
    }
    case FieldKind::Asset: {
      const void* asset = type.get_asset(src);
      const AssetKind* kind = FindAssetKind(type.asset_kind);
      if (!asset || !kind) return nullptr;
      return kind->name_of(asset);
    }
  }
  return nullptr;
}

nlohmann::json WriteField(const FieldInfo& field, void* self) {
  if (field.address) return WriteValue(*field.type, field.address(self));
  // Without an address there is no storage to point at, so the getter fills a temporary made by
  // the field's type, and that is written.
  std::shared_ptr<void> value = field.type->make();
  field.get(self, value.get());
  return WriteValue(*field.type, value.get());
}

}  // namespace engine
