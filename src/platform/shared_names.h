#pragma once
// Names that code and content share as text. Code that asks for a fixed name
// declares it once, at namespace scope, and uses the constant where it would
// have written the text; when content loads, each declaration is checked
// against what content defines, and a name content lacks stops the start like
// any other content fault, naming the declaration and the content file.
//
//   const AnimatorState<AutomaticGunScriptVarnok> kFire("Fire");
//   const PoolTag<ObjectPooling> kBullet("Bullet");
//   anim->Play(kFire);
//   pool->GetTheObject(kBullet);
//
// The type argument is the component the name belongs to; a declaration is
// checked when content places that component (an unplaced one never asks):
//   PoolTag<Pool>              the tag of a template some Pool in content holds;
//                              every template a Pool holds must carry a tag
//                              that code declares for it
//   ObjectTag<T>               the tag of some object in content
//   AnimatorState<T>           a state of a controller that T's animators play
//   AnimatorParameter<T>       a parameter of such a controller
//                              (T's animators: its Animator fields and the
//                              Animator on its own object; when content sets
//                              none, any controller will do)
//   SceneName<T>               a scene of the build list
//   OperationName<T>           an operation T registers for reflection
//                              (delayed named calls, named messages)
#include <source_location>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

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
  std::type_index owner() const { return owner_; }
  // The source file (from its "src/" on) and line of the declaration.
  std::string declaredAt() const;

 protected:
  SharedName(NameKind kind, std::type_index owner, std::string text, std::source_location where);

 private:
  NameKind kind_;
  std::type_index owner_;
  std::string text_;
  std::source_location where_;
};

template <NameKind K, class Owner>
class DeclaredName : public SharedName {
 public:
  explicit DeclaredName(std::string text, std::source_location where = std::source_location::current())
      : SharedName(K, typeid(Owner), std::move(text), where) {}
};

template <class Pool>
using PoolTag = DeclaredName<NameKind::PoolTag, Pool>;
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
