#pragma once
// Object templates: authored objects (content files) from which copies are
// created. A field of type `const Template*` names a template in content.
#include <string>

#include "platform/game_object.h"
#include "platform/reflect.h"

namespace engine {
struct ObjectSource;
}

class Template {
 public:
  Template(std::string name, std::string tag, const engine::ObjectSource& source);
  const std::string& name() const { return name_; }
  // The tag of the template's root object.
  const std::string& tag() const { return tag_; }
  const engine::ObjectSource& source() const { return *source_; }

 private:
  std::string name_;
  std::string tag_;
  const engine::ObjectSource* source_;
};

template <>
struct FieldTypeOf<const Template*> {
  static const engine::FieldType& Get() { return engine::AssetFieldType<const Template>("Template"); }
};

// A copy at the template's own placement, without a parent. Its created and
// enabled hooks have run when this returns; its start comes later.
GameObject& Instantiate(const Template& original);
GameObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
