/*
 * Creates live objects from templates. Each path builds the object tree, applies its field values
 * and activates the root last; the form with a position moves the object just before that.
 * Primitives are ordinary templates found by name under "primitives/".
 */
#include "engine/core/content/builder.h"
#include "engine/core/content/primitives.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/template.h"

namespace engine {
namespace {
GameObject& Build(World& world, const Template& original, Transform* parent) {
  Builder builder(world, Content());
  GameObject& root = builder.BuildTemplate(original, parent);
  // Runs once the tree exists, since an object path in a field has to resolve when it is read.
  builder.ApplyFields();
  return root;
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return "Cube";
}
}  // namespace

GameObject& InstantiatePrimitive(World& world, PrimitiveType type) {
  const std::string name = PrimitiveName(type);
  const Template* original = Content().FindTemplate("primitives/" + name);
  // Missing content is only a warning here, and the caller still gets an object with the right
  // name.
  if (!original) {
    Log::Warning("The content has no template primitives/" + name + "; creating an empty object");
    return world.CreateObject(name);
  }
  GameObject& object = Build(world, *original, nullptr);
  world.Activate(object);
  return object;
}
}  // namespace engine

// Keeps the address of `source`, not a copy, so the source must outlive the template.
Template::Template(std::string name, std::string tag, const engine::ObjectSource& source)
    : name_(std::move(name)), tag_(std::move(tag)), source_(&source) {}

GameObject& Instantiate(const Template& original) {
  // A current world must exist, as the pointer is used untested.
  engine::World& world = *engine::World::Current();
  GameObject& object = engine::Build(world, original, nullptr);
  world.Activate(object);
  return object;
}

GameObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  engine::World& world = *engine::World::Current();
  GameObject& object = engine::Build(world, original, parent);
  // Placed before activation, so code that runs then already finds the object in position.
  object.transform().SetPositionAndRotation(position, rotation);
  world.Activate(object);
  return object;
}
