// Draws real frames on an offscreen GL context (Mesa's software rasteriser
// where there is no GPU); skipped, with the reason, where none can be had.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "engine/render/gl_backend.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace {

using rendertest::RenderWorld;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Rgb {
  int r, g, b;
};

// Every test gets a 320 by 180 output, a GL backend and a RenderSystem on top of the world that
// RenderWorld makes current.
class GlRender : public rendertest::RenderWorld {
 protected:
  // The order matters: the backend is created only once a context is open, and its callback reads
  // context_ for the output to draw to. GTEST_SKIP returns from SetUp and the test body does not
  // run, so no test meets an empty render_. The screen is set last, replacing the 1280 by 720 that
  // the base constructor chose; otherwise cameras and UI would be laid out for a size other than
  // the output's.
  void SetUp() override {
    std::string why;
    context_ = engine::OffscreenContext::Open(kWidth, kHeight, &why);
    if (!context_) GTEST_SKIP() << why;
    auto backend = engine::GlBackend::Create([this] { return context_->output(); }, &why);
    ASSERT_NE(backend, nullptr) << why;
    render_ = std::make_unique<engine::RenderSystem>(std::move(backend));
    engine::SetScreen({kWidth, kHeight, 1.0f});
  }
  // Drops the render system, and the backend it owns, while the context and the world still exist.
  // It also runs after a skipped SetUp, where resetting an empty pointer does nothing.
  void TearDown() override { render_.reset(); }

  // Renders one frame and reads it back from the backend. A failed read is reported but does not
  // stop the test, which then goes on with whatever the frame holds.
  engine::CapturedFrame Draw() {
    render_->Render();
    engine::CapturedFrame frame;
    std::string why;
    EXPECT_TRUE(render_->backend().ReadFrame(frame, &why)) << why;
    return frame;
  }
  // Rows run from the top and each pixel takes four bytes, so At(frame, 2, 2) at width 320 starts
  // at byte (2 * 320 + 2) * 4 = 2568. Alpha is dropped. Nothing checks the range, so x and y must
  // lie inside the frame.
  static Rgb At(const engine::CapturedFrame& frame, int x, int y_from_top) {
    const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y_from_top) * frame.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // A red cube two metres ahead of the main camera, lit by a white sun.
  void RedCubeScene() {
    Camera& eye = AddCamera("Eye", {0.0f, 0.0f, -2.0f});
    // Camera::main() finds the camera by this tag; the weapon test relies on it to change the
    // mask.
    eye.gameObject().setTag("MainCamera");
    eye.clearFlags = CameraClearFlags::SolidColor;
    eye.backgroundColor = Color::blue();
    AddLight(LightType::Directional, Vector3::zero()).transform().setRotation(Quaternion::Euler(30.0f, 20.0f, 0.0f));
    AddMesh("Cube", Vector3::zero(), Tinted(Color::red()));
  }

  // Declared before render_ so that it is destroyed after it; the backend's callback still points
  // at this context.
  std::unique_ptr<engine::OffscreenContext> context_;
  std::unique_ptr<engine::RenderSystem> render_;
};

TEST_F(GlRender, ARedCubeShowsRedOnItsBackground) {
  RedCubeScene();
  const engine::CapturedFrame frame = Draw();
  ASSERT_EQ(frame.width, kWidth);
  const Rgb centre = At(frame, kWidth / 2, kHeight / 2);
  // Lighting scales the cube's colour, so the centre is held to loose bounds, while the corner
  // comes straight from the clear colour and is compared exactly.
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  const Rgb corner = At(frame, 2, 2);
  EXPECT_EQ(corner.r, 0);
  EXPECT_EQ(corner.b, 255) << "the camera's background";
}

TEST_F(GlRender, FromInsideACubeOnlyTheBackgroundShows) {
  RedCubeScene();
  // Scaled to three units and centred on the camera, the green cube surrounds it, from x = -1.5 to
  // 1.5. Each of its faces is therefore seen from behind, and any green at the left edge would
  // mean back faces are drawn.
  AddMesh("Cube", {0.0f, 0.0f, -2.0f}, Tinted(Color::green())).transform().setLocalScale(Vector3::one() * 3.0f);
  const Rgb left = At(Draw(), 10, kHeight / 2);
  EXPECT_EQ(left.g, 0) << "the inside faces of the green cube are culled";
  EXPECT_EQ(left.b, 255);
}

TEST_F(GlRender, AWeaponCameraDrawsItsLayerOverTheWorldAndAViewportKeepsToItsRect) {
  RedCubeScene();
  // Layer 8 is taken from the main camera and is all the weapon camera draws, so green can reach
  // the frame only through the weapon camera.
  Camera::main()->cullingMask = ~(1 << 8);
  Camera& weapon = AddCamera("Weapon", {0.0f, 0.0f, -2.0f});
  weapon.depth = 1.0f;
  weapon.clearFlags = CameraClearFlags::Depth;
  weapon.cullingMask = 1 << 8;
  // The gun has to be hidden without the depth clear. Seen from z = -2, the line to its centre at
  // x = 0.3, z = 1 crosses the red cube's front face (z = -0.5) at x = 0.15, well inside that
  // face's half width of 0.5.
  MeshRenderer& gun = AddMesh("Cube", {0.3f, 0.0f, 1.0f}, Tinted(Color::green()));
  gun.gameObject().setLayer(8);
  gun.transform().setLocalScale({0.3f, 0.3f, 0.3f});
  Camera& scope = AddCamera("Scope", {0.0f, 0.0f, -50.0f});
  scope.depth = 2.0f;
  scope.clearFlags = CameraClearFlags::SolidColor;
  scope.backgroundColor = Color::black();
  // The rect is in fractions of the output: a quarter of 320 by 180 is 80 by 45 pixels. The checks
  // below look at column 3, inside it, and column 83, just outside.
  scope.rect = Rect{0.0f, 0.0f, 0.25f, 0.25f};  // bottom left corner
  const engine::CapturedFrame frame = Draw();
  const Vector3 on_screen = weapon.WorldToScreenPoint(gun.transform().position());
  // Screen points count y from the bottom while At counts rows from the top, hence the flip: y = 0
  // becomes row 179.
  const Rgb gun_pixel = At(frame, static_cast<int>(on_screen.x), kHeight - 1 - static_cast<int>(on_screen.y));
  EXPECT_GT(gun_pixel.g, 60) << "behind the world's cube, yet drawn over it";
  EXPECT_LT(gun_pixel.r, 40);
  EXPECT_EQ(At(frame, kWidth - 3, 3).b, 255) << "a depth-only clear keeps the world's pixels";
  EXPECT_EQ(At(frame, 3, kHeight - 3).b, 0) << "the scope's corner";
  EXPECT_EQ(At(frame, kWidth / 4 + 3, kHeight - 3).b, 255) << "beside the scope's rect";
}

TEST_F(GlRender, TheSkyIsBlueAboveAndGroundColouredBelow) {
  Camera& eye = AddCamera("Eye", Vector3::zero());
  Environment& look = GameObject::Create("Look").AddComponent<Environment>();
  look.skyTopColor = Color::blue();
  look.skyHorizonColor = Color::white();
  look.ambientGroundColor = Color::green();
  // The wide angle makes the top and bottom rows look steeply up and down, away from the white
  // horizon. White raises all channels alike, so the checks compare blue or green with red instead
  // of testing one channel alone, which white would also pass.
  eye.fieldOfView = 120.0f;
  const engine::CapturedFrame frame = Draw();
  const Rgb top = At(frame, kWidth / 2, 0), bottom = At(frame, kWidth / 2, kHeight - 1);
  EXPECT_GT(top.b, top.r + 40);
  EXPECT_GT(bottom.g, bottom.r + 40);
}

// The sky fills only the pixels the opaque meshes left, and what is
// transparent blends over it, not under.
TEST_F(GlRender, TheSkyShowsAroundOpaqueMeshesAndUnderTransparentOnes) {
  Camera& eye = AddCamera("Eye", {0.0f, 0.0f, -3.0f});
  eye.gameObject().setTag("MainCamera");
  Environment& look = GameObject::Create("Look").AddComponent<Environment>();
  // With one colour all over, the sky is the same behind each mesh wherever it stands. The scene
  // has no light, so the ambient colours alone must make the cubes bright enough for the checks.
  look.skyTopColor = look.skyHorizonColor = look.ambientGroundColor = Color::white();
  look.ambientSkyColor = Color::white();
  AddMesh("Cube", {-0.8f, 0.0f, 0.0f}, Tinted(Color::red()));
  AddMesh("Cube", {0.8f, 0.0f, 0.0f}, Tinted({0.0f, 0.0f, 1.0f, 0.5f}));
  const engine::CapturedFrame frame = Draw();
  // Blue at half alpha over white leaves red at about 0.5 * 255 = 128, between the bounds of 100
  // and 160. Glass blended over black instead would leave red near 0.
  const Rgb opaque = At(frame, kWidth / 2 - 40, kHeight / 2), glass = At(frame, kWidth / 2 + 40, kHeight / 2);
  const Rgb sky = At(frame, 2, 2);
  EXPECT_EQ(sky.r, 255);
  EXPECT_EQ(sky.b, 255);
  EXPECT_GT(opaque.r, 200) << "the red cube hides the sky";
  EXPECT_LT(opaque.g, 60);
  EXPECT_GT(glass.b, 200);
  EXPECT_GT(glass.r, 100) << "the white sky shows through the blue glass";
  EXPECT_LT(glass.r, 160);
}

TEST_F(GlRender, DrawsAsManyCallsAsTheNullBackEndCounts) {
  RedCubeScene();
  // A wall of 40 columns by 50 rows: i / 40 is an integer division, so the row changes once every
  // 40 meshes. Cubes and spheres alternate, so the low limit on draw calls holds only if equal
  // meshes are drawn together even when they are not neighbours in creation order.
  for (int i = 0; i < 2000; ++i) AddMesh(i % 2 ? "Sphere" : "Cube", {(i % 40) - 20.0f, (i / 40) * 0.5f - 10.0f, 30.0f});
  for (int i = 0; i < 4; ++i) AddLight(LightType::Point, {i * 4.0f - 8.0f, 0.0f, 25.0f});
  engine::SetDebugDrawing(true);
  Debug::DrawLine(Vector3::zero(), Vector3::up());
  ParticleSystem& smoke = GameObject::Create("Smoke").AddComponent<ParticleSystem>();
  smoke.Emit(20);
  engine::UiLayer hud;
  const engine::UiVertex corners[4] = {{10, 10, 0, 0, Color::white()}, {60, 10, 1, 0, Color::white()},
                                       {60, 40, 1, 1, Color::white()}, {10, 40, 0, 1, Color::white()}};
  hud.list.vertices.assign(corners, corners + 4);
  hud.list.indices = {0, 1, 2, 0, 2, 3};
  hud.list.commands.push_back({engine::kWhiteTexture, 0, 6});
  std::vector<engine::UiLayer> ui{hud};
  render_->SubmitUi(ui);
  engine::NullRenderBackend counter;
  counter.Draw(engine::BuildFramePlan(ui));  // before drawing spends the line of this frame
  const engine::CapturedFrame frame = Draw();
  EXPECT_EQ(render_->lastFrame().draw_calls, counter.lastFrame().draw_calls);
  EXPECT_EQ(render_->lastFrame().instances, counter.lastFrame().instances);
  EXPECT_EQ(render_->lastFrame().triangles, counter.lastFrame().triangles);
  // Twelve is a cube's triangle count, used here as the floor for spheres too.
  EXPECT_GT(render_->lastFrame().triangles, 2000 * 12) << "every cube and sphere";
  EXPECT_LE(render_->lastFrame().draw_calls, 20);
  // UI y runs up from the bottom: row 160 from the top is about 20 from the bottom, inside the
  // quad's 10 to 40.
  const Rgb panel = At(frame, 30, kHeight - 20);
  EXPECT_EQ(panel.r, 255) << "the UI quad is drawn over the scene";
  EXPECT_EQ(panel.g, 255);
}

TEST_F(GlRender, EveryQualityLevelFillsTheWholeOutput) {
  RedCubeScene();
  // One render system lives through all the levels, so each change has to take effect on a running
  // backend. The last pixel of the last row would show a frame that falls short of the output. The
  // level is global, and the base destructor sets it back to 1.
  for (int level = 0; level < static_cast<int>(engine::QualityLevels().size()); ++level) {
    engine::SetQualityLevel(level);
    const engine::CapturedFrame frame = Draw();
    EXPECT_GT(At(frame, kWidth / 2, kHeight / 2).r, 120) << engine::QualityLevels()[level].name;
    EXPECT_EQ(At(frame, kWidth - 1, kHeight - 1).b, 255) << engine::QualityLevels()[level].name;
  }
}

TEST_F(GlRender, AScreenshotIsThePngOfTheFinishedFrame) {
  RedCubeScene();
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "shot.png";
  // Asked for before the frame it is to show; Draw then renders that frame and reads the same
  // pixels back for the comparison.
  render_->Screenshot(file);
  const engine::CapturedFrame frame = Draw();
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image return RGBA whatever the file holds, matching the layout of
  // frame.rgba. The buffer belongs to the caller and is freed below.
  stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr) << "no PNG at " << file;
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), png)) << "pixel for pixel, top row first";
  stbi_image_free(png);
  EXPECT_TRUE(problems.empty());
}

// Uses RenderWorld, not GlRender, so it also runs where no GL context can be had. The request must
// end in exactly one logged problem and no file.
TEST_F(RenderWorld, WithoutGlAScreenshotSaysWhy) {
  engine::RenderSystem render(std::make_unique<engine::NullRenderBackend>());
  render.Screenshot("never.png");
  render.Render();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "No screenshot never.png: nothing is drawn without a GL context (headless run with no offscreen context)");
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
