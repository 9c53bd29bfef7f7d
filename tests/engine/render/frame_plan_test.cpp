/*
 * Sets up small scenes, turns them into frame plans and inspects the result: which cameras get a
 * pass, which renderers survive culling and masks, how they are batched, and where lights, debug
 * lines and canvases end up. A plan reflects the scene at the moment it is built, so tests that
 * change something afterwards build another. Its canvas lists point into the layers passed in,
 * which must therefore outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/null_render_backend.h"
#include "render_fixture.h"

namespace {

using engine::BuildFramePlan;
using engine::FramePlan;

constexpr const char* kShapes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};

// Adds plan helpers to the render world. Batches are an arrangement for drawing, so these helpers
// look through all of a pass's batches when a test cares only about what is drawn.
class FramePlanTest : public rendertest::RenderWorld {
 protected:
  int CountInstances(const engine::CameraPass& pass) {
    int count = 0;
    for (const auto& batch : pass.batches) count += static_cast<int>(batch.instances.size());
    return count;
  }
  // Finds an instance by where its model matrix puts the local origin, so objects in a test need
  // distinct positions. Returns null if none matches. The pointer leads into the pass, so the plan
  // must be kept while it is used.
  const engine::MeshInstance* InstanceAt(const engine::CameraPass& pass, Vector3 position) {
    for (const auto& batch : pass.batches) {
      for (const auto& instance : batch.instances) {
        if (instance.model.MultiplyPoint3x4(Vector3::zero()) == position) return &instance;
      }
    }
    return nullptr;
  }
  // Plans without any canvases.
  FramePlan Plan() { return BuildFramePlan({}); }
};

TEST_F(FramePlanTest, TwoThousandPrimitivesWithFourLightsTakeAHandfulOfDrawCalls) {
  AddCamera("Eye", {0.0f, 20.0f, -60.0f}, Vector3{0.0f, -0.3f, 1.0f}).gameObject().setTag("MainCamera");
  AddLight(LightType::Directional, Vector3::zero());
  // Four point lights are as many as a pass carries, so all of them should be in the plan.
  for (int i = 0; i < 4; ++i) AddLight(LightType::Point, {i * 10.0f, 3.0f, 0.0f});
  std::vector<Material*> palette;
  for (int i = 0; i < 12; ++i) palette.push_back(Tinted({i / 12.0f, 0.5f, 0.3f, 1.0f}));
  for (int i = 0; i < 2000; ++i) {
    // Lays out 50 columns by 40 rows, 2 m apart, cycling through shapes and tints independently.
    // Twelve colours over four meshes would give far more than four batches if colour split them.
    AddMesh(kShapes[i % 4], {(i % 50) * 2.0f - 50.0f, 0.0f, (i / 50) * 2.0f}, palette[i % palette.size()]);
  }
  const FramePlan plan = Plan();
  ASSERT_EQ(plan.passes.size(), 1u);
  EXPECT_EQ(plan.passes[0].batches.size(), 4u) << "one batch per mesh: colours ride in the instances";
  EXPECT_EQ(plan.passes[0].lighting.points.size(), 4u);
  engine::NullRenderBackend backend;
  backend.Draw(plan);
  // The bound leaves room for calls beyond the four batches, yet stays far below one call per
  // object.
  EXPECT_LE(backend.lastFrame().draw_calls, 20);
  EXPECT_GT(backend.lastFrame().instances, 1000) << "most of the field is in view";
}

TEST_F(FramePlanTest, BatchesSplitByMeshTextureAndTransparency) {
  AddCamera("Eye", {0.0f, 0.0f, -10.0f});
  Material* plain = Tinted(Color::red());
  Material* checked = Tinted(Color::red());
  checked->setTexture("checker");
  Material* glass = Tinted({1.0f, 1.0f, 1.0f, 0.5f});
  AddMesh("Cube", {0, 0, 0}, plain);
  AddMesh("Cube", {1, 0, 0}, Tinted(Color::blue()));
  AddMesh("Cube", {2, 0, 0}, checked);
  // Only this cube is see-through. The five objects make four batches: the red and blue cubes
  // together, then the textured cube, the sphere and the glass each alone.
  AddMesh("Cube", {-1, 0, 0}, glass);
  AddMesh("Sphere", {-2, 0, 0}, plain);
  const FramePlan plan = Plan();
  const auto& batches = plan.passes.at(0).batches;
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].instances.size(), 2u) << "plain cubes of two colours share a call";
  EXPECT_TRUE(batches.back().transparent) << "see-through after everything solid";
}

TEST_F(FramePlanTest, HiddenRenderersAreNotDrawn) {
  AddCamera("Eye", {0.0f, 0.0f, -10.0f});
  MeshRenderer& shown = AddMesh("Cube", {0, 0, 0});
  MeshRenderer& disabled = AddMesh("Cube", {1, 0, 0});
  MeshRenderer& inactive = AddMesh("Cube", {2, 0, 0});
  MeshRenderer& meshless = AddMesh("Cube", {3, 0, 0});
  AddMesh("Cube", {0, 0, -20});  // behind the camera
  disabled.setEnabled(false);
  inactive.gameObject().SetActive(false);
  // A renderer without a mesh is passed over, not treated as an error.
  meshless.mesh = nullptr;
  const FramePlan plan = Plan();
  EXPECT_EQ(CountInstances(plan.passes.at(0)), 1);
  EXPECT_NE(InstanceAt(plan.passes[0], shown.transform().position()), nullptr);
  // The first plan doesn't change; the reactivated cube shows up only in a newly built one.
  inactive.gameObject().SetActive(true);
  EXPECT_EQ(CountInstances(Plan().passes.at(0)), 2) << "shown again once active";
}

TEST_F(FramePlanTest, EachCameraDrawsOnlyTheLayersOfItsMask) {
  Camera& world_camera = AddCamera("World", {0.0f, 0.0f, -10.0f});
  Camera& weapon = AddCamera("Weapon", {0.0f, 0.0f, -10.0f});
  // The masks complement each other, and both cameras stand in the same place, so the layer alone
  // decides which pass a cube goes to.
  world_camera.cullingMask = ~(1 << 8);
  weapon.cullingMask = 1 << 8;
  // The greater depth puts the weapon pass second, over the world.
  weapon.depth = 1.0f;
  weapon.clearFlags = CameraClearFlags::Depth;
  AddMesh("Cube", {0, 0, 0});
  AddMesh("Cube", {1, 0, 0}).gameObject().setLayer(8);
  const FramePlan plan = Plan();
  ASSERT_EQ(plan.passes.size(), 2u);
  EXPECT_EQ(CountInstances(plan.passes[0]), 1);
  EXPECT_EQ(CountInstances(plan.passes[1]), 1);
  EXPECT_NE(InstanceAt(plan.passes[1], {1, 0, 0}), nullptr) << "the weapon layer, drawn over the world";
  EXPECT_EQ(plan.passes[1].clear, CameraClearFlags::Depth);
}

TEST_F(FramePlanTest, SharedMaterialsTintTogetherAndInstancesAlone) {
  AddCamera("Eye", {0.0f, 0.0f, -10.0f});
  Material* paint = Tinted(Color::white());
  MeshRenderer& tank_a = AddMesh("Cube", {0, 0, 0}, paint);
  MeshRenderer& tank_b = AddMesh("Cube", {2, 0, 0}, paint);
  MeshRenderer& tinted = AddMesh("Cube", {4, 0, 0}, paint);
  // Reached through one tank, the change shows on the other, since both hold the same material.
  tank_a.sharedMaterial()->setColor(Color::black());
  // The first call to material() gives this renderer a copy of its own, and from then on
  // sharedMaterial() returns that copy as well.
  Material* own = tinted.material();
  own->setColor(Color::red());
  EXPECT_EQ(tinted.material(), own) << "the copy is made once";
  EXPECT_EQ(tinted.sharedMaterial(), own);
  EXPECT_EQ(paint->color(), Color::black()) << "the instance leaves the shared one alone";
  const FramePlan plan = Plan();
  EXPECT_EQ(InstanceAt(plan.passes[0], tank_b.transform().position())->color, Color::black());
  EXPECT_EQ(InstanceAt(plan.passes[0], tinted.transform().position())->color, Color::red());
  // Assigning a shared material lets go of the private copy, so the next material() call makes
  // another.
  tinted.setSharedMaterial(paint);
  EXPECT_NE(tinted.material(), own) << "a new shared material gets a fresh copy";
}

TEST_F(FramePlanTest, TheFourPointLightsNearestTheCameraWin) {
  AddCamera("Eye", Vector3::zero());
  for (float x : {50.0f, 5.0f, 40.0f, 1.0f, 30.0f, 2.0f}) AddLight(LightType::Point, {x, 0.0f, 0.0f});
  // Nearest of all, but switched off: it must not take one of the four places.
  Light& off = AddLight(LightType::Point, {0.5f, 0.0f, 0.0f});
  off.setEnabled(false);
  Light& sun = AddLight(LightType::Directional, Vector3::zero(), Color{1.0f, 0.9f, 0.8f, 1.0f});
  sun.intensity = 2.0f;
  // A quarter turn about X swings forward from +Z to straight down. The plan stores the opposite
  // direction, from the surface to the light, hence up.
  sun.transform().setRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));  // shining straight down
  const auto lighting = Plan().passes.at(0).lighting;
  ASSERT_EQ(lighting.points.size(), 4u);
  std::vector<float> xs;
  for (const auto& p : lighting.points) xs.push_back(p.position.x);
  // Sorted by distance, the six lights are 1, 2, 5, 30, 40 and 50, and the last two are left out.
  EXPECT_EQ(xs, (std::vector<float>{1.0f, 2.0f, 5.0f, 30.0f}));
  EXPECT_EQ(lighting.key_direction, Vector3::up()) << "toward the light";
  // Intensity is already multiplied into the colour: 0.9 * 2 = 1.8.
  EXPECT_FLOAT_EQ(lighting.key_color.g, 1.8f);
}

TEST_F(FramePlanTest, TheEnvironmentSetsAmbientFogAndSky) {
  AddCamera("Eye", Vector3::zero());
  Environment& look = GameObject::Create("Look").AddComponent<Environment>();
  look.fogStartDistance = 10.0f;
  look.fogEndDistance = 5.0f;  // reversed: no fog rather than a division by nothing
  auto pass = Plan().passes.at(0);
  EXPECT_EQ(pass.sky.top, look.skyTopColor);
  EXPECT_EQ(pass.lighting.ambient_ground, look.ambientGroundColor);
  EXPECT_FALSE(pass.lighting.fog);
  // With the end beyond the start again, a new plan has fog.
  look.fogEndDistance = 50.0f;
  EXPECT_TRUE(Plan().passes.at(0).lighting.fog);
}

TEST_F(FramePlanTest, WorldLinesAndCanvasesGoToTheMainCamera) {
  Camera& weapon = AddCamera("Weapon", Vector3::zero());
  weapon.depth = 1.0f;
  // A depth-only clear leaves the world's pixels in place. Painting the whole frame here would
  // hide the World camera and remove its pass.
  weapon.clearFlags = CameraClearFlags::Depth;
  AddCamera("World", Vector3::zero()).gameObject().setTag("MainCamera");
  engine::SetDebugDrawing(true);
  Debug::DrawLine(Vector3::zero(), Vector3::one(), Color::green());
  // One layer in world space, one on screen with order 5, and one left at its defaults.
  std::vector<engine::UiLayer> ui(3);
  ui[0].world_space = true;
  ui[1].sorting_order = 5;
  const FramePlan plan = BuildFramePlan(ui);
  ASSERT_EQ(plan.passes.size(), 2u);
  EXPECT_TRUE(plan.passes[0].draws_world_ui);
  // A single debug line gives two entries in the pass.
  EXPECT_EQ(plan.passes[0].lines.size(), 2u);
  EXPECT_TRUE(plan.passes[1].lines.empty());
  EXPECT_EQ(plan.world_ui, (std::vector<const engine::UiLayer*>{&ui[0]}));
  // The screen layers were given in the order 1, 2; the lower sorting order is drawn first.
  EXPECT_EQ(plan.screen_ui, (std::vector<const engine::UiLayer*>{&ui[2], &ui[1]})) << "by sorting order";
}

// A scope or cutscene camera painting the whole frame hides the cameras
// drawn before it: they are not drawn at all. One that leaves pixels (a
// depth-only clear, a smaller rect) hides nothing.
struct CoverCase {
  std::string name;
  CameraClearFlags clear;
  Rect rect;
  std::vector<std::string> drawn;  // by the passes' eyes, in order
};

// Joins the plan helpers with a parameter, so that the one test body runs for each CoverCase.
class CoveringCamera : public FramePlanTest, public testing::WithParamInterface<CoverCase> {};

TEST_P(CoveringCamera, HidesOnlyWhatItPaintsOver) {
  // Each camera has its own x, 1, 2 or 3, by which a pass is later traced back to its camera.
  Camera& world_camera = AddCamera("World", {1.0f, 0.0f, 0.0f});
  world_camera.gameObject().setTag("MainCamera");
  Camera& weapon = AddCamera("Weapon", {2.0f, 0.0f, 0.0f});
  weapon.depth = 1.0f;
  weapon.clearFlags = CameraClearFlags::Depth;
  // The highest depth draws last, so this camera is the one able to cover the other two.
  Camera& top = AddCamera("Top", {3.0f, 0.0f, 0.0f});
  top.depth = 2.0f;
  top.clearFlags = GetParam().clear;
  top.rect = GetParam().rect;
  AddMesh("Cube", {0.0f, 0.0f, 5.0f});
  engine::SetDebugDrawing(true);
  Debug::DrawLine(Vector3::zero(), Vector3::one(), Color::green());
  const FramePlan plan = Plan();
  std::vector<std::string> drawn;
  for (const auto& pass : plan.passes) drawn.push_back(pass.eye.x == 1.0f ? "World" : pass.eye.x == 2.0f ? "Weapon" : "Top");
  EXPECT_EQ(drawn, GetParam().drawn);
  // The guards on empty lists let a case without passes fail as a comparison instead of reading a
  // first element that isn't there.
  const bool world_drawn = !drawn.empty() && drawn.front() == "World";
  EXPECT_EQ(!plan.passes.empty() && !plan.passes.front().lines.empty(), world_drawn)
      << "the lines go with the main camera, hidden or not";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveringCamera,
    testing::Values(CoverCase{"SkyboxOverTheWholeFrame", CameraClearFlags::Skybox, {0, 0, 1, 1}, {"Top"}},
                    CoverCase{"SolidColourOverTheWholeFrame", CameraClearFlags::SolidColor, {0, 0, 1, 1}, {"Top"}},
                    CoverCase{"ARectBeyondTheFrameCoversItToo", CameraClearFlags::Skybox, {-0.5f, -0.5f, 2, 2}, {"Top"}},
                    CoverCase{"DepthOnly", CameraClearFlags::Depth, {0, 0, 1, 1}, {"World", "Weapon", "Top"}},
                    CoverCase{"NoClear", CameraClearFlags::Nothing, {0, 0, 1, 1}, {"World", "Weapon", "Top"}},
                    CoverCase{"AQuarterOfTheFrame", CameraClearFlags::Skybox, {0, 0, 0.5f, 0.5f},
                              {"World", "Weapon", "Top"}},
                    CoverCase{"AllButOneRow", CameraClearFlags::SolidColor, {0, 0.01f, 1, 1},
                              {"World", "Weapon", "Top"}}),
    [](const auto& row) { return row.param.name; });

TEST_F(FramePlanTest, ACameraWithAnEmptyRectDrawsNothing) {
  // A width of zero is enough to make the rect empty, whatever its height; the camera then gets no
  // pass at all.
  AddCamera("Eye", Vector3::zero()).rect = Rect{0.2f, 0.2f, 0.0f, 0.5f};
  EXPECT_TRUE(Plan().passes.empty());
}

}  // namespace
