#pragma once
// Names that code and content share as text. Code that asks for a fixed name
// declares it once, at namespace scope, and uses the constant where it would
// have written the text; when content loads, each declaration is checked
// against what content defines, and a name content lacks stops the start like
// any other content fault, naming the declaration and the content file.
//
//   const AnimatorState<AutomaticGunScriptVarnok> kFire("Fire");
//   const PoolTag<ObjectPooling, AutomaticGunScriptVarnok> kBullet("Bullet");
//   anim->Play(kFire);
//   pool->GetTheObject(kBullet);
//
// The type argument is the component that asks for the name; a declaration
// is checked where content places that component (an unplaced one never asks):
//   PoolTag<Pool, Asker>       in each scene placing Asker and a Pool, the tag
//                              of a template a Pool there holds; and every
//                              template a Pool holds carries a tag some code
//                              asks a Pool for
//   ObjectTag<T>               the tag of some object in content
//   AnimatorState<T>           a state of a controller that T's animators play
//   AnimatorParameter<T>       a parameter of such a controller
//                              (T's animators: its Animator fields and the
//                              Animator on its own object; when content sets
//                              none, any controller will do)
//   SceneName<T>               a scene of the build list
//   OperationName<T>           an operation T registers for reflection
//                              (delayed named calls, named messages)
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

// Where a name is declared. Not std::source_location: some standard
// libraries offer it only to compilers newer than the fuzz build's clang;
// these builtins are in every compiler we build with.
struct DeclarationPlace {
  static constexpr DeclarationPlace current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return {file, line};
  }
  const char* file;
  int line;
};

enum class NameKind { PoolTag, ObjectTag, AnimatorState, AnimatorParameter, SceneName, Operation };

class SharedName {
 public:
  SharedName(const SharedName&) = delete;
  SharedName& operator=(const SharedName&) = delete;
  ~SharedName();

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  friend bool operator==(const SharedName& name, std::string_view text) { return name.text_ == text; }

  NameKind kind() const { return kind_; }
  // The component that asks for the name.
  std::type_index owner() const { return owner_; }
  // The component whose content defines it, when not all of content does
  // (the pool, for a pool tag); void otherwise.
  std::type_index holder() const { return holder_; }
  // The source file (from its "src/" or "tests/" on) and line of the declaration.
  std::string declaredAt() const;

 protected:
  SharedName(NameKind kind, std::type_index owner, std::string text, DeclarationPlace where,
             std::type_index holder = typeid(void));

 private:
  NameKind kind_;
  std::type_index owner_;
  std::type_index holder_;
  std::string text_;
  DeclarationPlace where_;
};

template <NameKind K, class Owner>
class DeclaredName : public SharedName {
 public:
  explicit DeclaredName(std::string text, DeclarationPlace where = DeclarationPlace::current())
      : SharedName(K, typeid(Owner), std::move(text), where) {}
};

template <class Pool, class Asker>
class PoolTag : public SharedName {
 public:
  explicit PoolTag(std::string text, DeclarationPlace where = DeclarationPlace::current())
      : SharedName(NameKind::PoolTag, typeid(Asker), std::move(text), where, typeid(Pool)) {}
};
template <class Owner>
using ObjectTag = DeclaredName<NameKind::ObjectTag, Owner>;
template <class Owner>
using AnimatorState = DeclaredName<NameKind::AnimatorState, Owner>;
template <class Owner>
using AnimatorParameter = DeclaredName<NameKind::AnimatorParameter, Owner>;
template <class Owner>
using SceneName = DeclaredName<NameKind::SceneName, Owner>;
template <class Owner>
using OperationName = DeclaredName<NameKind::Operation, Owner>;
