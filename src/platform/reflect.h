#pragma once
// Reflection: each component type (and each plain record type used in its
// fields) registers the fields content may set and the operations content may
// bind. The content loader, event lists, delayed named calls, named messages
// and the trace's inspect lines all go through this one registry.
//
//   REFLECT_TYPE(LoadingScript) {
//     type.Field("duration", &LoadingScript::duration)
//         .Operation("Play", &LoadingScript::Play);
//   }
//
// A record type used as a field is declared once in its header with
// REFLECTED_RECORD(Name); an enumeration with REFLECTED_ENUM(Name) and its
// names registered with REFLECT_ENUM(Name) { type.Value("A", Name::A); }.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/event_list.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace engine {

enum class FieldKind {
  Bool, Int, Float, Double, String, Vector2, Vector3, Quaternion, Color,
  Enum, ObjectRef, ComponentRef, List, Record, EventList, Asset
};

// What a field's C++ type is, type-erased for the loader and the trace.
struct FieldType {
  FieldType(FieldKind k, std::string n, std::type_index t, std::function<std::shared_ptr<void>()> m)
      : kind(k), name(std::move(n)), cpp_type(t), make(std::move(m)) {}

  FieldKind kind;
  std::string name;
  std::type_index cpp_type;
  std::function<std::shared_ptr<void>()> make;

  // ObjectRef and ComponentRef: the type pointed to, how to find it on an object.
  std::type_index pointee = typeid(void);
  std::function<Component*(GameObject&)> find_component;
  std::function<void(void* field, Object* target)> set_reference;
  std::function<Object*(const void* field)> get_reference;

  // Enum: read and write as the underlying int.
  std::function<int(const void* field)> get_enum;
  std::function<void(void* field, int value)> set_enum;

  // List.
  const FieldType* element = nullptr;
  std::function<std::size_t(const void* list)> list_size;
  std::function<void(void* list, std::size_t size)> list_resize;
  std::function<void*(void* list, std::size_t index)> list_at;

  // Asset: engine-owned data found by name (clips, templates, sprites, ...).
  std::string asset_kind;
  std::function<void(void* field, const void* asset)> set_asset;
  std::function<const void*(const void* field)> get_asset;
};

struct FieldInfo {
  FieldInfo(std::string n, const FieldType* t) : name(std::move(n)), type(t) {}

  std::string name;
  const FieldType* type = nullptr;
  // Either an address (plain member or class-wide variable) or a get/set pair.
  std::function<void*(void* self)> address;
  std::function<void(void* self, const void* value)> set;
  std::function<void(const void* self, void* value)> get;
  // What content's value must be (null: anything of the type), checked on load.
  std::function<const char*(const void* value)> check;
};

struct OperationInfo {
  OperationInfo(std::string n, std::function<void(void*, const void*, void*)> c)
      : name(std::move(n)), call(std::move(c)) {}

  std::string name;
  const FieldType* argument = nullptr;  // null: no argument
  const FieldType* result = nullptr;    // null: no result
  // `argument` and `result` point to values of those field types.
  std::function<void(void* self, const void* argument, void* result)> call;
};

struct TypeInfo {
  TypeInfo(std::string n, std::type_index t) : name(std::move(n)), cpp_type(t), base_type(t) {}

  std::string name;
  std::type_index cpp_type;
  std::type_index base_type;  // == cpp_type when there is no reflected base
  bool is_component = false;
  std::function<std::unique_ptr<Component>()> create;  // null when not creatable
  std::function<void*(Object* object)> self_of;
  std::function<bool(const Object* object)> is_instance;
  std::vector<FieldInfo> fields;
  std::vector<FieldInfo> static_fields;
  std::vector<OperationInfo> operations;

  const TypeInfo* base() const;
  // Searched in this type, then its bases. `owner` receives the declaring type.
  const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
  const FieldInfo* FindStaticField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view op, const TypeInfo** owner = nullptr) const;
  bool IsA(const TypeInfo& other) const;
};

TypeInfo& RegisterType(std::string_view name, std::type_index type);
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(std::type_index type);
// The reflected type of an object: its own registered type or its nearest base.
const TypeInfo* TypeOf(const Object& object);

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};
EnumInfo& RegisterEnum(std::string_view name, std::type_index type);
const EnumInfo* FindEnum(std::type_index type);

const FieldType& BuiltinFieldType(FieldKind kind, std::type_index type, std::string_view name);

}  // namespace engine

// FieldTypeOf<T>::Get() describes T for reflection.
template <class T, class Enable = void>
struct FieldTypeOf {
  static_assert(sizeof(T) == 0,
                "this type cannot be reflected: declare it with REFLECTED_RECORD or "
                "REFLECTED_ENUM, or specialise FieldTypeOf");
};

#define SALVO_BUILTIN_FIELD_TYPE(T, KIND, NAME)                                      \
  template <>                                                                        \
  struct FieldTypeOf<T> {                                                            \
    static const engine::FieldType& Get() {                                          \
      return engine::BuiltinFieldType(engine::FieldKind::KIND, typeid(T), NAME);     \
    }                                                                                \
  };
SALVO_BUILTIN_FIELD_TYPE(bool, Bool, "bool")
SALVO_BUILTIN_FIELD_TYPE(int, Int, "int")
SALVO_BUILTIN_FIELD_TYPE(float, Float, "float")
SALVO_BUILTIN_FIELD_TYPE(double, Double, "double")
SALVO_BUILTIN_FIELD_TYPE(std::string, String, "string")
SALVO_BUILTIN_FIELD_TYPE(Vector2, Vector2, "Vector2")
SALVO_BUILTIN_FIELD_TYPE(Vector3, Vector3, "Vector3")
SALVO_BUILTIN_FIELD_TYPE(Quaternion, Quaternion, "Quaternion")
SALVO_BUILTIN_FIELD_TYPE(Color, Color, "Color")
SALVO_BUILTIN_FIELD_TYPE(EventList, EventList, "event list")
#undef SALVO_BUILTIN_FIELD_TYPE

namespace engine {

template <class T>
std::function<std::shared_ptr<void>()> MakerOf() {
  return [] { return std::shared_ptr<void>(std::make_shared<T>()); };
}

template <class T>
const FieldType& ReferenceFieldType() {
  static const FieldType type = [] {
    const bool to_object = std::is_same_v<T, GameObject>;
    FieldType t{to_object ? FieldKind::ObjectRef : FieldKind::ComponentRef,
                to_object ? std::string("GameObject") : std::string("component"),
                typeid(Handle<T>), MakerOf<Handle<T>>()};
    t.pointee = typeid(T);
    if constexpr (!std::is_same_v<T, GameObject>) {
      static_assert(std::is_base_of_v<Component, T>, "handles in fields point to objects or components");
      t.find_component = [](GameObject& g) -> Component* { return g.GetComponent<T>(); };
    }
    t.set_reference = [](void* field, Object* target) {
      *static_cast<Handle<T>*>(field) = Handle<T>(dynamic_cast<T*>(target));
    };
    t.get_reference = [](const void* field) -> Object* {
      return static_cast<const Handle<T>*>(field)->get();
    };
    return t;
  }();
  return type;
}

template <class L>
const FieldType& ListFieldType() {
  using Element = typename L::value_type;
  static const FieldType type = [] {
    const FieldType& element = FieldTypeOf<Element>::Get();
    FieldType t{FieldKind::List, "list of " + element.name, typeid(L), MakerOf<L>()};
    t.element = &element;
    t.list_size = [](const void* list) { return static_cast<const L*>(list)->size(); };
    t.list_resize = [](void* list, std::size_t n) { static_cast<L*>(list)->resize(n); };
    t.list_at = [](void* list, std::size_t i) -> void* { return &(*static_cast<L*>(list))[i]; };
    return t;
  }();
  return type;
}

template <class E>
const FieldType& EnumFieldType(std::string_view name) {
  static const FieldType type = [name] {
    FieldType t{FieldKind::Enum, std::string(name), typeid(E), MakerOf<E>()};
    t.get_enum = [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); };
    t.set_enum = [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); };
    return t;
  }();
  return type;
}

template <class R>
const FieldType& RecordFieldType(std::string_view name) {
  static const FieldType type{FieldKind::Record, std::string(name), typeid(R), MakerOf<R>()};
  return type;
}

// An asset field holds a pointer to engine-owned data that lives for the run.
template <class A>
const FieldType& AssetFieldType(std::string_view kind) {
  static const FieldType type = [kind] {
    FieldType t{FieldKind::Asset, std::string(kind), typeid(A*), MakerOf<A*>()};
    t.asset_kind = std::string(kind);
    t.set_asset = [](void* field, const void* asset) {
      *static_cast<A**>(field) = static_cast<A*>(const_cast<void*>(asset));
    };
    t.get_asset = [](const void* field) -> const void* { return *static_cast<A* const*>(field); };
    return t;
  }();
  return type;
}

// How an operation's parameter is held when bound: objects as handles.
template <class P>
struct Parameter {
  using Stored = std::decay_t<P>;
  static const FieldType& Type() { return FieldTypeOf<Stored>::Get(); }
  static P Pass(const void* stored) { return *static_cast<const Stored*>(stored); }
};
template <class T>
struct Parameter<T*> {
  using Stored = std::conditional_t<std::is_base_of_v<Object, T>, Handle<std::remove_const_t<T>>, T*>;
  static const FieldType& Type() { return FieldTypeOf<Stored>::Get(); }
  static T* Pass(const void* stored) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<const Stored*>(stored)->get();
    else
      return *static_cast<const Stored*>(stored);
  }
};

}  // namespace engine

template <class T>
struct FieldTypeOf<Handle<T>> {
  static const engine::FieldType& Get() { return engine::ReferenceFieldType<T>(); }
};
template <class T>
struct FieldTypeOf<std::vector<T>> {
  static const engine::FieldType& Get() { return engine::ListFieldType<std::vector<T>>(); }
};

// The _NAMED forms name a type declared in a namespace or a class (at global
// scope, with the qualified C++ name and the name content uses).
#define REFLECTED_RECORD(R) REFLECTED_RECORD_NAMED(R, #R)
#define REFLECTED_RECORD_NAMED(R, NAME)                                                \
  template <>                                                                          \
  struct FieldTypeOf<R> {                                                              \
    static const engine::FieldType& Get() { return engine::RecordFieldType<R>(NAME); } \
  }
#define REFLECTED_ENUM(E) REFLECTED_ENUM_NAMED(E, #E)
#define REFLECTED_ENUM_NAMED(E, NAME)                                                  \
  template <>                                                                          \
  struct FieldTypeOf<E> {                                                              \
    static const engine::FieldType& Get() { return engine::EnumFieldType<E>(NAME); }   \
  }

// Builds the reflected description of C.
template <class C>
class Reflect {
 public:
  explicit Reflect(std::string_view name) : type_(engine::RegisterType(name, typeid(C))) {
    if constexpr (std::is_base_of_v<Object, C>) {
      type_.is_component = std::is_base_of_v<Component, C>;
      type_.self_of = [](Object* o) -> void* { return static_cast<C*>(o); };
      type_.is_instance = [](const Object* o) { return dynamic_cast<const C*>(o) != nullptr; };
      if constexpr (std::is_base_of_v<Component, C> && std::is_default_constructible_v<C> &&
                    !std::is_abstract_v<C>) {
        type_.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
      }
    }
  }

  template <class B>
  Reflect& Base() {
    static_assert(std::is_base_of_v<B, C>);
    type_.base_type = typeid(B);
    return *this;
  }

  template <class M>
  Reflect& Field(std::string_view name, M C::*member) {
    engine::FieldInfo f(std::string(name), &FieldTypeOf<M>::Get());
    f.address = [member](void* self) -> void* { return &(static_cast<C*>(self)->*member); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A field whose content value must pass `check`: null when it fits, else
  // what was expected ("expected metres, 0 or more").
  template <class M>
  Reflect& Field(std::string_view name, M C::*member, const char* (*check)(const M& value)) {
    Field(name, member);
    type_.fields.back().check = [check](const void* v) { return check(*static_cast<const M*>(v)); };
    return *this;
  }

  // A field read and written through accessors (for values with invariants).
  template <class R, class A>
  Reflect& Property(std::string_view name, R (C::*getter)() const, void (C::*setter)(A)) {
    using V = std::decay_t<R>;
    static_assert(std::is_same_v<V, std::decay_t<A>>, "getter and setter of one value type");
    engine::FieldInfo f(std::string(name), &FieldTypeOf<V>::Get());
    f.set = [setter](void* self, const void* v) { (static_cast<C*>(self)->*setter)(*static_cast<const V*>(v)); };
    f.get = [getter](const void* self, void* v) { *static_cast<V*>(v) = (static_cast<const C*>(self)->*getter)(); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A class-wide variable, readable in inspect lines like an instance field.
  template <class M>
  Reflect& StaticField(std::string_view name, M* variable) {
    engine::FieldInfo f(std::string(name), &FieldTypeOf<M>::Get());
    f.address = [variable](void*) -> void* { return variable; };
    type_.static_fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  Reflect& Operation(std::string_view name, R (C::*fn)(A...)) {
    return AddOperation<R, A...>(name, [fn](void* self, const void* arg, void* result) {
      Call<R, A...>([&](auto&&... args) { return (static_cast<C*>(self)->*fn)(args...); }, arg, result);
    });
  }
  template <class R, class... A>
  Reflect& Operation(std::string_view name, R (C::*fn)(A...) const) {
    return AddOperation<R, A...>(name, [fn](void* self, const void* arg, void* result) {
      Call<R, A...>([&](auto&&... args) { return (static_cast<const C*>(self)->*fn)(args...); }, arg, result);
    });
  }

 private:
  template <class R, class... A, class Fn>
  Reflect& AddOperation(std::string_view name, Fn call) {
    static_assert(sizeof...(A) <= 1, "bindable operations take no argument or one");
    engine::OperationInfo op(std::string(name), std::move(call));
    if constexpr (sizeof...(A) == 1) op.argument = &engine::Parameter<A...>::Type();
    if constexpr (!std::is_void_v<R>) op.result = &engine::Parameter<std::decay_t<R>>::Type();
    type_.operations.push_back(std::move(op));
    return *this;
  }

  template <class R, class... A, class Invoke>
  static void Call(Invoke&& invoke, const void* arg, void* result) {
    if constexpr (std::is_void_v<R>) {
      if constexpr (sizeof...(A) == 1) invoke(engine::Parameter<A...>::Pass(arg));
      else invoke();
    } else {
      // Results are kept as they are bound: objects as handles.
      using Stored = typename engine::Parameter<std::decay_t<R>>::Stored;
      Stored value;
      if constexpr (sizeof...(A) == 1) value = invoke(engine::Parameter<A...>::Pass(arg));
      else value = invoke();
      if (result) *static_cast<Stored*>(result) = std::move(value);
    }
  }

  engine::TypeInfo& type_;
};

template <class E>
class ReflectEnum {
 public:
  explicit ReflectEnum(std::string_view name) : info_(engine::RegisterEnum(name, typeid(E))) {}
  ReflectEnum& Value(std::string_view name, E value) {
    info_.values.emplace_back(std::string(name), static_cast<int>(value));
    return *this;
  }

 private:
  engine::EnumInfo& info_;
};

#define SALVO_CONCAT_INNER(a, b) a##b
#define SALVO_CONCAT(a, b) SALVO_CONCAT_INNER(a, b)

// Registers type T (named as written) from a static initialiser of its .cpp.
#define REFLECT_TYPE(T) REFLECT_TYPE_NAMED(T, #T)
#define REFLECT_TYPE_NAMED(T, NAME)                                                   \
  static void SALVO_CONCAT(ReflectBody_, __LINE__)([[maybe_unused]] ::Reflect<T> & type); \
  [[maybe_unused]] static const bool SALVO_CONCAT(reflected_, __LINE__) = [] {        \
    ::Reflect<T> type(NAME);                                                          \
    SALVO_CONCAT(ReflectBody_, __LINE__)(type);                                       \
    return true;                                                                      \
  }();                                                                                \
  static void SALVO_CONCAT(ReflectBody_, __LINE__)([[maybe_unused]] ::Reflect<T> & type)

#define REFLECT_ENUM(E) REFLECT_ENUM_NAMED(E, #E)
#define REFLECT_ENUM_NAMED(E, NAME)                                                   \
  static void SALVO_CONCAT(ReflectEnumBody_, __LINE__)(::ReflectEnum<E> & type);      \
  [[maybe_unused]] static const bool SALVO_CONCAT(reflected_enum_, __LINE__) = [] {   \
    ::ReflectEnum<E> type(NAME);                                                      \
    SALVO_CONCAT(ReflectEnumBody_, __LINE__)(type);                                   \
    return true;                                                                      \
  }();                                                                                \
  static void SALVO_CONCAT(ReflectEnumBody_, __LINE__)(::ReflectEnum<E> & type)

// GameObject::SendMessage / BroadcastMessage with an argument.
template <class A>
void GameObject::SendMessage(std::string_view operation, const A& argument, bool requireReceiver) {
  typename engine::Parameter<std::decay_t<A>>::Stored stored = argument;
  SendMessageErased(operation, &stored, &engine::Parameter<std::decay_t<A>>::Type(), requireReceiver,
                    false);
}

template <class A>
void GameObject::BroadcastMessage(std::string_view operation, const A& argument,
                                  bool requireReceiver) {
  typename engine::Parameter<std::decay_t<A>>::Stored stored = argument;
  SendMessageErased(operation, &stored, &engine::Parameter<std::decay_t<A>>::Type(), requireReceiver,
                    true);
}
