// The renderer's cost at 1280 × 720: a scene of 2,000 cubes with four point
// lights and a sun, against a bare instanced GL loop drawing the same cubes
// in the same run, and against an empty frame. Run under xvfb-run for a
// window; without a display it draws into an offscreen context.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log_sink.h"
#include "engine/core/world.h"
#include "engine/render/gl_backend.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/quality.h"
#include "engine/render/render_system.h"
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

Bench& TheBench() {
  static Bench bench;
  return bench;
}

bool Ready(benchmark::State& state) {
  if (TheBench().failure().empty()) return true;
  state.SkipWithError(("no GL context: " + TheBench().failure()).c_str());
  return false;
}

void BM_EngineFrame2000Cubes4Lights(benchmark::State& state) {
  if (!Ready(state)) return;
  Bench& bench = TheBench();
  bench.ShowScene(true);
  for (auto _ : state) bench.EngineFrame();
  state.counters["draw_calls"] = bench.drawCalls();
  state.SetLabel(bench.where());
}
BENCHMARK(BM_EngineFrame2000Cubes4Lights)->Unit(benchmark::kMillisecond);

void BM_BareInstancedLoop2000Cubes(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) TheBench().BareFrame();
  state.SetLabel(TheBench().where());
}
BENCHMARK(BM_BareInstancedLoop2000Cubes)->Unit(benchmark::kMillisecond);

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
void BM_EngineOverBareRatio(benchmark::State& state) {
  if (!Ready(state)) return;
  Bench& bench = TheBench();
  bench.ShowScene(true);
  using Clock = std::chrono::steady_clock;
  Clock::duration engine_time{}, bare_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bench.EngineFrame();
    const auto t1 = Clock::now();
    bench.BareFrame();
    engine_time += t1 - t0;
    bare_time += Clock::now() - t1;
  }
  const double frames = static_cast<double>(state.iterations());
  const double engine_ms = std::chrono::duration<double, std::milli>(engine_time).count() / frames;
  const double bare_ms = std::chrono::duration<double, std::milli>(bare_time).count() / frames;
  state.counters["engine_ms"] = engine_ms;
  state.counters["bare_ms"] = bare_ms;
  state.counters["ratio"] = engine_ms / bare_ms;  // target: at most 1.3
  state.counters["draw_calls"] = bench.drawCalls();
}
BENCHMARK(BM_EngineOverBareRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
