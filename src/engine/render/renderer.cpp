/*
 * Manages a renderer's materials, world bounds and place in the list of live renderers. The
 * material accessors work on the first slot of sharedMaterials and leave the others alone.
 */
#include "engine/render/live_renderables.h"
#include "engine/render/material_library.h"
#include "platform/rendering.h"
#include "platform/transform.h"

using engine::Live;

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }

void Renderer::setSharedMaterial(Material* material) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(material);
  else sharedMaterials.front() = material;
}

// Returns a material private to this renderer, cloning the first slot, or the default material, on
// first use. If another material has been put in the slot since, that one is cloned in turn.
Material* Renderer::material() {
  if (own_material_ && sharedMaterial() == own_material_) return own_material_;
  const Material* source = sharedMaterial() ? sharedMaterial() : &engine::DefaultMaterial();
  own_material_ = Material::Create(*source);
  own_material_->setName(source->name() + " (Instance)");
  setSharedMaterial(own_material_);
  return own_material_;
}

void Renderer::setMaterial(Material* material) { setSharedMaterial(material); }

Bounds Renderer::bounds() const {
  const Mesh* mesh = drawnMesh();
  const Matrix4x4& to_world = transform().localToWorldMatrix();
  if (!mesh) return Bounds{to_world.MultiplyPoint3x4(Vector3::zero()), Vector3::zero()};
  const Bounds local = mesh->bounds();
  Bounds world{to_world.MultiplyPoint3x4(local.center), Vector3::zero()};
  // Bounds are axis-aligned, so a rotated box needs its eight corners transformed. The bits of
  // corner pick the signs: 5 is binary 101, giving +x, −y, +z. A box of extents 1 turned 45
  // degrees about Y grows to about 1.41 in x and z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    world.Encapsulate(to_world.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
  }
  return world;
}

Renderer::~Renderer() { engine::Delist(Live().renderers, this); }
void Renderer::OnEnabled() { engine::Enlist(Live().renderers, this); }
void Renderer::OnDisabled() { engine::Delist(Live().renderers, this); }

REFLECT_TYPE(Renderer) { type.Field("materials", &Renderer::sharedMaterials); }

REFLECT_TYPE(MeshRenderer) { type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh); }
