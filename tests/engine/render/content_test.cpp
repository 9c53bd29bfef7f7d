// The rendering components as content writes them.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/content_error.h"
#include "engine/core/content/library.h"
#include "engine/render/material_library.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace {

using rendertest::RenderWorld;

// Runs component JSON through the real path from files to live objects: a temporary folder is
// written, opened as a content library, validated and built into the world.
class RenderContent : public RenderWorld {
 protected:
  // Materials come first because scenes refer to them by name.
  RenderContent() { engine::LoadMaterials(std::filesystem::path(SALVO_SOURCE_DIR) / "content/materials.json"); }

  // Builds a one-scene content folder holding `objects` and loads the scene.
  void LoadScene(const std::string& objects) {
    std::filesystem::create_directories(dir_.path() / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the library reads them. A second call truncates and replaces them.
    std::ofstream(dir_.path() / "build.json") << R"({"scenes": ["Main"]})";
    std::ofstream(dir_.path() / "scenes/Main.json") << R"({"objects": [)" << objects << "]}";
    auto library = std::make_unique<engine::ContentLibrary>(dir_.path());
    library->Validate();
    engine::BuildScene(world, *library, 0);
    // Kept only once the build has succeeded; if validation or building throws, the local pointer
    // frees the library.
    library_ = std::move(library);
  }

  testing_support::TempDir dir_;
  // Declared after the folder, so it is destroyed before the folder is.
  std::unique_ptr<engine::ContentLibrary> library_;
};

TEST_F(RenderContent, SetsEveryRenderingField) {
  LoadScene(R"(
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 40,
      "clearFlags": "Depth", "cullingMask": 256, "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}]},
    {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Cube", "materials": ["Crate Wood"]}]},
    {"name": "Sun", "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.8}]},
    {"name": "Look", "components": [{"type": "Environment", "fog": false, "skyTopColor": "#102030"}]},
    {"name": "Flash", "components": [{"type": "ParticleSystem", "shape": "Sphere", "maxParticles": 8,
      "playOnAwake": false}]})");
  const Camera* eye = Camera::main();
  // Stops the test here, as the following lines dereference the pointer.
  ASSERT_NE(eye, nullptr);
  EXPECT_FLOAT_EQ(eye->fieldOfView, 40.0f);
  EXPECT_EQ(eye->clearFlags, CameraClearFlags::Depth);
  // 256 is 1 << 8, the mask for layer 8 alone.
  EXPECT_EQ(eye->cullingMask, 256);
  EXPECT_FLOAT_EQ(eye->rect.x, 0.5f);
  const MeshRenderer* crate = GameObject::Find("Crate")->GetComponent<MeshRenderer>();
  EXPECT_EQ(crate->mesh, Mesh::Find("Cube"));
  EXPECT_EQ(crate->sharedMaterial(), Material::Find("Crate Wood"));
  EXPECT_EQ(GameObject::Find("Crate")->GetComponent<Renderer>(), crate) << "found as any renderer";
  EXPECT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->type, LightType::Directional);
  // The last two digits of the colour are blue: 0x30 is 48, and 48 / 255 is about 0.19.
  EXPECT_FLOAT_EQ(GameObject::Find("Look")->GetComponent<Environment>()->skyTopColor.b, 0x30 / 255.0f);
  const ParticleSystem* flash = GameObject::Find("Flash")->GetComponent<ParticleSystem>();
  EXPECT_EQ(flash->shape, ParticleShape::Sphere);
  EXPECT_FALSE(flash->isPlaying());
}

TEST_F(RenderContent, AnUnknownMeshOrMaterialIsAContentError) {
  for (const char* objects : {R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]})",
                              R"({"name": "A", "components": [{"type": "MeshRenderer", "materials": ["Chrome"]}]})"}) {
    // Loading without an exception is a failure in itself. A ContentError must name the scene file
    // and say that there is "no" such thing; an exception of another type isn't caught here and
    // fails the test.
    try {
      LoadScene(objects);
      ADD_FAILURE() << "loaded " << objects;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("scenes/Main.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("no "), std::string::npos) << e.what();
    }
  }
}

}  // namespace
