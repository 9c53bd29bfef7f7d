#pragma once
// Shared set-up of the rendering tests: a current world on a 1280 × 720
// screen, captured log lines, and scene-building helpers. Debug drawing is
// off, as in normal play; a test that draws lines switches it on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/debug_lines.h"
#include "engine/render/quality.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "support/log_capture.h"

namespace rendertest {

class RenderWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  RenderWorld() {
    engine::SetScreen({1280, 720, 1.0f});
    engine::SetQualityLevel(1);
    engine::World::MakeCurrent(&world);
    engine::SetDebugDrawing(false);
  }
  ~RenderWorld() override {
    world.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::SetQualityLevel(1);
    engine::SetDebugDrawing(false);
  }

  // A camera at `position` looking along `forward`.
  Camera& AddCamera(const std::string& name, Vector3 position, Vector3 forward = Vector3::forward()) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPositionAndRotation(position, Quaternion::LookRotation(forward));
    return object.AddComponent<Camera>();
  }

  MeshRenderer& AddMesh(const std::string& mesh, Vector3 position, Material* material = nullptr) {
    GameObject& object = GameObject::Create(mesh);
    object.transform().setPosition(position);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Find(mesh);
    if (material) renderer.setSharedMaterial(material);
    return renderer;
  }

  Light& AddLight(LightType type, Vector3 position, Color color = Color::white()) {
    GameObject& object = GameObject::Create("Light");
    object.transform().setPosition(position);
    Light& light = object.AddComponent<Light>();
    light.type = type;
    light.color = color;
    return light;
  }

  static Material* Tinted(Color color) {
    Material* material = Material::Create("Standard");
    material->setColor(color);
    return material;
  }

  // Warnings and errors logged so far.
  testing_support::LogCapture log;
  std::vector<std::string>& problems = log.problems();
  engine::World world;
};

}  // namespace rendertest
