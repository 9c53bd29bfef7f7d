// The renderer's cost at 1280 × 720, each pair drawn frame by frame in turn:
// a scene of 2,000 cubes with four point lights and a sun against a bare
// instanced GL loop drawing the same cubes; the heaviest level of each mode
// as it plays against the bare loop drawing the same instances with the same
// lights in the same window; and an empty frame. Run under xvfb-run for a
// window; without a display the cubes draw into an offscreen context and the
// levels are skipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bare_level_loop.h"
#include "bench_scenes.h"
#include "paired_timing.h"
#include "engine/base/log_sink.h"
#include "engine/core/world.h"
#include "engine/render/gl_backend.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/quality.h"
#include "engine/render/render_system.h"
#include "engine/runtime/presentation.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/transform.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCubes = 2000;

// The least a program must do to draw the cubes: one instanced call with a
// model matrix and colour per cube, lit by one directional light.
constexpr const char* kBareVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec3 n = normalize(mat3(model) * a_normal);
  v_color = vec4(i_color.rgb * (0.4 + 0.6 * max(dot(n, vec3(0.3, 0.8, -0.5)), 0.0)), 1.0);
  gl_Position = u_view_projection * model * vec4(a_position, 1.0);
}
)";
constexpr const char* kBareFragment = R"(
in vec4 v_color;
out vec4 frag_color;
void main() { frag_color = v_color; }
)";

class BareLoop {
 public:
  BareLoop(bool gles, std::vector<engine::MeshInstance> cubes, Matrix4x4 view_projection)
      : cubes_(std::move(cubes)), view_projection_(view_projection) {
    std::string why;
    program_ = engine::GlProgram::Build(gles, "", engine::ShaderSources{kBareVertex, kBareFragment}, &why);
    const engine::MeshData& cube = Mesh::Find("Cube")->data();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    vertices_ = buffers[0];
    indices_ = buffers[1];
    instances_ = buffers[2];
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.vertices.size() * sizeof(engine::MeshVertex)),
                 cube.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                          reinterpret_cast<const void*>(sizeof(Vector3)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.indices.size() * sizeof(std::uint32_t)),
                 cube.indices.data(), GL_STATIC_DRAW);
    index_count_ = static_cast<GLsizei>(cube.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(3 + i);
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(engine::MeshInstance),
                            reinterpret_cast<const void*>(i * 4 * sizeof(float)));
      glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
  }
  bool ready() const { return program_ != nullptr; }

  void Frame(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    program_->Use();
    program_->Set("u_view_projection", view_projection_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes_.size() * sizeof(engine::MeshInstance)),
                 cubes_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(cubes_.size()));
    glBindVertexArray(0);
  }

 private:
  std::vector<engine::MeshInstance> cubes_;
  Matrix4x4 view_projection_;
  std::unique_ptr<engine::GlProgram> program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei index_count_ = 0;
};

// A window under a display, else an offscreen context; the scene and both loops.
class Bench {
 public:
  Bench() {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::World::MakeCurrent(&world_);
    engine::SetScreen({kWidth, kHeight, 1.0f});
    engine::SetQualityLevel(1);  // full size, no multisampling: the same pixels as the bare loop
    std::string why;
    window_ = engine::Window::Open(engine::WindowOptions{"render bench", kWidth, kHeight, false, false}, &why);
    engine::GlBackend::OutputSource output = [] { return engine::GlOutput{0, kWidth, kHeight}; };
    if (!window_) {
      offscreen_ = engine::OffscreenContext::Open(kWidth, kHeight, &why);
      if (!offscreen_) {
        failure_ = why;
        return;
      }
      output = [this] { return offscreen_->output(); };
      target_ = offscreen_->output().framebuffer;
    }
    engine::SetScreen({kWidth, kHeight, 1.0f});
    auto backend = engine::GlBackend::Create(output, &why);
    if (!backend) {
      failure_ = why;
      return;
    }
    render_ = std::make_unique<engine::RenderSystem>(std::move(backend));
    BuildScene();
    std::vector<engine::MeshInstance> cubes;
    for (const MeshRenderer* r : cubes_) {
      cubes.push_back({r->transform().localToWorldMatrix(), r->sharedMaterial()->color(), Color::black()});
    }
    bare_ = std::make_unique<BareLoop>(window_ ? window_->gles() : false, std::move(cubes),
                                       camera_->projectionMatrix() * camera_->worldToCameraMatrix());
    if (!bare_->ready()) failure_ = "the bare loop's shader does not build";
  }
  ~Bench() {
    bare_.reset();
    render_.reset();
    world_.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::SetLogSink({});
  }

  const std::string& failure() const { return failure_; }
  const char* where() const { return window_ ? "window" : "offscreen"; }

  void ShowScene(bool shown) {
    for (MeshRenderer* r : cubes_) r->setEnabled(shown);
    for (Light* l : lights_) l->setEnabled(shown);
  }
  void EngineFrame() {
    render_->Render();
    glFinish();
  }
  void BareFrame() {
    bare_->Frame(target_);
    glFinish();
  }
  int drawCalls() const { return render_->lastFrame().draw_calls; }

 private:
  void BuildScene() {
    GameObject& eye = GameObject::Create("Eye");
    eye.setTag("MainCamera");
    eye.transform().SetPositionAndRotation({0.0f, 18.0f, -30.0f}, Quaternion::Euler(28.0f, 0.0f, 0.0f));
    camera_ = &eye.AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->farClipPlane = 300.0f;
    GameObject::Create("Look").AddComponent<Environment>();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
    Light& key = sun.AddComponent<Light>();
    key.type = LightType::Directional;
    lights_.push_back(&key);
    for (int i = 0; i < 4; ++i) {
      GameObject& lamp = GameObject::Create("Lamp");
      lamp.transform().setPosition({i * 12.0f - 18.0f, 3.0f, 20.0f});
      lights_.push_back(&lamp.AddComponent<Light>());
    }
    std::vector<Material*> palette;
    for (int i = 0; i < 8; ++i) {
      palette.push_back(Material::Create("Standard"));
      palette.back()->setColor({0.4f + 0.07f * i, 0.5f, 0.7f - 0.05f * i, 1.0f});
    }
    for (int i = 0; i < kCubes; ++i) {
      GameObject& cube = GameObject::Create("Cube");
      cube.transform().setPosition({(i % 50) * 1.6f - 40.0f, 0.5f + (i / 500) * 1.2f, ((i / 50) % 10) * 4.0f});
      MeshRenderer& renderer = cube.AddComponent<MeshRenderer>();
      renderer.mesh = Mesh::Find("Cube");
      renderer.setSharedMaterial(palette[static_cast<std::size_t>(i) % palette.size()]);
      cubes_.push_back(&renderer);
    }
  }

  engine::World world_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::OffscreenContext> offscreen_;
  GLuint target_ = 0;
  std::unique_ptr<engine::RenderSystem> render_;
  std::unique_ptr<BareLoop> bare_;
  Camera* camera_ = nullptr;
  std::vector<MeshRenderer*> cubes_;
  std::vector<Light*> lights_;
  std::string failure_;
};

std::unique_ptr<Bench>& BenchSlot() {
  static std::unique_ptr<Bench> bench;
  return bench;
}
Bench& TheBench() {
  if (!BenchSlot()) BenchSlot() = std::make_unique<Bench>();
  return *BenchSlot();
}

bool Ready(benchmark::State& state) {
  if (TheBench().failure().empty()) return true;
  state.SkipWithError(("no GL context: " + TheBench().failure()).c_str());
  return false;
}

void BM_EngineEmptyFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Bench& bench = TheBench();
  bench.ShowScene(false);
  for (auto _ : state) bench.EngineFrame();
  bench.ShowScene(true);
  state.counters["draw_calls"] = bench.drawCalls();
}
BENCHMARK(BM_EngineEmptyFrame)->Unit(benchmark::kMillisecond);

// The part of an engine frame spent on the processor: gathering and batching.
void BM_FramePlan2000Cubes(benchmark::State& state) {
  if (!Ready(state)) return;
  TheBench().ShowScene(true);
  const std::vector<engine::UiLayer> no_ui;
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildFramePlan(no_ui));
}
BENCHMARK(BM_FramePlan2000Cubes)->Unit(benchmark::kMicrosecond);

// Both loops frame by frame in turn, so the ratio sees the same machine state.
void BM_CubesEngineOverBare(benchmark::State& state) {
  if (!Ready(state)) return;
  Bench& cubes = TheBench();
  cubes.ShowScene(true);
  bench::TimeInTurn(state, bench::PairUnit::Milliseconds, "engine", "bare", [&] { cubes.EngineFrame(); },
                    [&] { cubes.BareFrame(); });
  state.counters["draw_calls"] = cubes.drawCalls();
  state.SetLabel(cubes.where());
}
BENCHMARK(BM_CubesEngineOverBare)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The heaviest level of each mode in a window as it plays (its fifth, the
// bot fighting), each whole frame beside the bare loop drawing the same
// frame's shown instances; the plan of what to draw is taken from the live
// scene between the two, outside both times.

void BM_LevelEngineOverBare(benchmark::State& state) {
  BenchSlot().reset();  // the cube scene's window and world give way to the level's
  const int mode = static_cast<int>(state.range(0));
  std::unique_ptr<bench::LevelSession> level;
  try {
    level = std::make_unique<bench::LevelSession>(mode, bench::LevelSession::kLevels - 1,
                                                  bench::LevelPlay{.bot = true, .windowed = true});
  } catch (const engine::StartupError& e) {
    state.SkipWithError(e.what());
    return;
  }
  engine::RenderSystem& render = engine::Presentation::Active()->renderer();
  bench::BareLevelLoop bare(!epoxy_is_desktop_gl());
  if (!bare.ready()) {
    state.SkipWithError("the bare loop's shader does not build");
    return;
  }
  level->Frames(bench::LevelSession::kFightBegunFrames);
  static const std::vector<engine::UiLayer> no_ui;
  const auto take = [&] { bare.Take(engine::BuildFramePlan(no_ui)); };
  take();
  bench::TimeInTurn(state, bench::PairUnit::Milliseconds, "engine", "bare", [&] { level->Frames(1); },
                    [&] { bare.Frame(); }, take);
  state.counters["draw_calls"] = render.lastFrame().draw_calls;
  state.counters["passes"] = render.lastFrame().passes;
  state.counters["bare_draw_calls"] = bare.drawCalls();
  state.counters["bare_passes"] = bare.shownPasses();
  state.counters["triangles"] = bare.triangles();
}
BENCHMARK(BM_LevelEngineOverBare)
    ->ArgName("mode")
    ->DenseRange(0, bench::LevelSession::kModes - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
