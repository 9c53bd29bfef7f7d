// The renderer's cost at 1280 × 720, each pair drawn frame by frame in turn
// against the bare loop (bare_plan_loop.h) drawing the same frame, instances,
// sky, particles and UI, with the same lights and shaders: a scene of 2,000
// cubes with four point lights and a sun; the heaviest level of each mode as
// it plays, in the same window; the main menu; and an empty frame. Run under
// xvfb-run for a window; without a display the cubes draw into an offscreen
// context and the levels and the menu are skipped. With SALVO_BENCH_PICTURES
// naming a folder, the level and menu pairs write the two pictures they
// compare there (engine-NAME.png, bare-NAME.png) for tools/image_diff.py.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bare_plan_loop.h"
#include "bench_scenes.h"
#include "paired_timing.h"
#include "engine/base/log_sink.h"
#include "engine/base/services.h"
#include "engine/core/world.h"
#include "engine/render/gl_backend.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/quality.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/runtime/presentation.h"
#include "engine/runtime/session.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCubes = 2000;

// Ten frames a turn: the switch between the two is paid once in ten frames.
const bench::Pair kDrawnPair{bench::PairUnit::Milliseconds, "engine", "bare", 10};

// The menu's frame against an empty frame plus the bare draws, ten of each a turn.
const bench::Pair kMenuPair{bench::PairUnit::Milliseconds, "engine", "empty_plus_bare", 10};

// The cube scene has no UI.
const std::vector<engine::UiLayer>& NoUi() {
  static const std::vector<engine::UiLayer> none;
  return none;
}

engine::GlTextures* GlTexturesOf(engine::RenderSystem& render) {
  return dynamic_cast<engine::GlTextures*>(render.backend().textures());
}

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
    bare_ = std::make_unique<bench::BarePlanLoop>(!epoxy_is_desktop_gl(), *GlTexturesOf(*render_));
    if (!bare_->ready()) failure_ = "the bare loop's shader does not build";
    else bare_->Take(engine::BuildFramePlan(NoUi()));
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
    Show();
  }
  void BareFrame() {
    bare_->Frame(target_);
    Show();
  }
  const engine::FrameStats& drawn() const { return render_->lastFrame(); }
  const bench::BarePlanLoop& bare() const { return *bare_; }

 private:
  // In a window each frame is presented, as the levels' and the menu's are.
  void Show() {
    if (window_) window_->Swap();
    glFinish();
  }

  void BuildScene() {
    GameObject& eye = GameObject::Create("Eye");
    eye.setTag("MainCamera");
    eye.transform().SetPositionAndRotation({0.0f, 18.0f, -30.0f}, Quaternion::Euler(28.0f, 0.0f, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.farClipPlane = 300.0f;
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
  std::unique_ptr<bench::BarePlanLoop> bare_;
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
  state.counters["draw_calls"] = bench.drawn().draw_calls;
}
BENCHMARK(BM_EngineEmptyFrame)->Unit(benchmark::kMillisecond);

// The part of an engine frame spent on the processor: gathering and batching.
void BM_FramePlan2000Cubes(benchmark::State& state) {
  if (!Ready(state)) return;
  TheBench().ShowScene(true);
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildFramePlan(NoUi()));
}
BENCHMARK(BM_FramePlan2000Cubes)->Unit(benchmark::kMicrosecond);

// Both loops frame by frame in turn, so the ratio sees the same machine state.
void BM_CubesEngineOverBare(benchmark::State& state) {
  if (!Ready(state)) return;
  Bench& cubes = TheBench();
  cubes.ShowScene(true);
  bench::TimeInTurn(state, kDrawnPair, [&] { cubes.EngineFrame(); }, [&] { cubes.BareFrame(); });
  state.counters["instances"] = cubes.drawn().instances;
  state.counters["bare_instances"] = cubes.bare().instances();
  state.SetLabel(cubes.where());
}
BENCHMARK(BM_CubesEngineOverBare)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Pixels whose colour differs by more than a rounding step in any channel.
double DifferingShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1.0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int{a[i + c]} - int{b[i + c]}) > 2) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(a.size() / 4);
}

// The bare picture, rows from the top and opaque, as the engine's read-back gives it.
engine::CapturedFrame ReadBack(int width, int height) {
  engine::CapturedFrame frame{width, height, {}};
  std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(width) * height * 4);
  frame.rgba.resize(bottom_up.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(&bottom_up[static_cast<std::size_t>(height - 1 - y) * row], row,
                &frame.rgba[static_cast<std::size_t>(y) * row]);
  }
  for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
  return frame;
}

// One frame's two pictures in the window, neither presented: the share of
// pixels that differ, the pictures written where SALVO_BENCH_PICTURES asks.
double ComparePictures(engine::RenderSystem& render, const std::function<void()>& bare, const std::string& name) {
  render.Render();
  engine::CapturedFrame drawn;
  std::string why;
  if (!render.backend().ReadFrame(drawn, &why)) return 1.0;
  bare();
  glFinish();
  const engine::CapturedFrame bare_drawn = ReadBack(drawn.width, drawn.height);
  if (const char* folder = std::getenv("SALVO_BENCH_PICTURES"); folder && *folder) {
    engine::WritePng(std::filesystem::path(folder) / ("engine-" + name + ".png"), drawn, &why);
    engine::WritePng(std::filesystem::path(folder) / ("bare-" + name + ".png"), bare_drawn, &why);
  }
  return DifferingShare(drawn.rgba, bare_drawn.rgba);
}

// The heaviest level of each mode in a window as it plays (its fifth, the
// bot fighting), each whole frame beside the bare loop drawing the same
// frame; the plan of what to draw is taken from the live scene between the
// two, outside both times. Before timing, one frame's two pictures are
// compared.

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
  engine::GlTextures* textures = GlTexturesOf(render);
  if (!textures) {
    state.SkipWithError("no GL renderer: run under xvfb-run");
    return;
  }
  bench::BarePlanLoop bare(!epoxy_is_desktop_gl(), *textures);
  if (!bare.ready()) {
    state.SkipWithError("the bare loop's shader does not build");
    return;
  }
  level->Frames(bench::LevelSession::kFightBegunFrames);
  const auto take = [&] { bare.Take(engine::BuildFramePlan(render.submittedUi())); };
  take();
  state.counters["differing_pixels"] =
      ComparePictures(render, [&] { bare.Frame(0); }, "level5-mode" + std::to_string(mode));
  bench::TimeInTurn(state, kDrawnPair, [&] { level->Frames(1); },
                    [&] {
                      bare.Frame(0);
                      SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
                    },
                    take);
  state.counters["draw_calls"] = render.lastFrame().draw_calls;
  state.counters["passes"] = render.lastFrame().passes;
  state.counters["bare_draw_calls"] = bare.drawCalls();
  state.counters["bare_passes"] = bare.shownPasses();
  state.counters["instances"] = render.lastFrame().instances;
  state.counters["bare_instances"] = bare.instances();
  state.counters["mesh_triangles"] = bare.triangles();
  state.counters["render_scale"] = engine::CurrentQuality().render_scale;  // the bare loop draws at 1
}
BENCHMARK(BM_LevelEngineOverBare)
    ->ArgName("mode")
    ->DenseRange(0, bench::LevelSession::kModes - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);  // 600 frames of each, ten seconds of the fight

// The main menu in a window as the program shows it, its whole frame beside
// an empty engine frame (a world with nothing in it, drawn by a renderer of
// its own into the same window and presented) plus the bare loop drawing
// the menu frame. The two baseline parts are timed apart as well; before
// timing, both pictures of one frame are read back and compared.

constexpr int kMenuSettleFrames = 120;  // two seconds of the menu before it is timed

void BM_MainMenuEngineOverBare(benchmark::State& state) {
  BenchSlot().reset();  // the cube scene's window and world give way to the menu's
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  testing_support::TempDir data;
  engine::RunOptions options;
  options.data_dir = data.path();
  options.scene = "MainMenu";
  std::unique_ptr<engine::Session> session;
  try {
    session = std::make_unique<engine::Session>(options, [](std::string_view) {});
    session->Start();
  } catch (const engine::StartupError& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (SDL_GL_GetCurrentWindow() == nullptr) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  const auto frame = [&] { session->Frame(bench::LevelSession::kFrameSeconds); };
  for (int i = 0; i < kMenuSettleFrames; ++i) frame();
  engine::RenderSystem& render = engine::Presentation::Active()->renderer();
  engine::GlTextures* textures = GlTexturesOf(render);
  if (!textures) {
    state.SkipWithError("no GL renderer");
    return;
  }
  bench::BarePlanLoop bare(!epoxy_is_desktop_gl(), *textures);
  // The empty frame's own context: a set of services with a world and a
  // renderer of its own, at the menu's screen and quality, in the same window.
  const engine::ScreenInfo screen = engine::Screen();
  const int quality = engine::QualityLevelIndex();
  engine::Services empty_services;
  std::unique_ptr<engine::World> empty_world;
  std::unique_ptr<engine::RenderSystem> empty;
  engine::Services* const menu_services = engine::Services::MakeCurrent(&empty_services);
  const auto in_empty = [&](auto&& work) {
    engine::Services::MakeCurrent(&empty_services);
    work();
    engine::Services::MakeCurrent(menu_services);
  };
  const auto drop_empty = [&] {
    in_empty([&] {
      empty.reset();
      empty_world->Shutdown();
      engine::World::MakeCurrent(nullptr);
      empty_world.reset();
    });
  };
  std::string why;
  empty_world = std::make_unique<engine::World>();
  engine::World::MakeCurrent(empty_world.get());
  engine::SetScreen(screen);
  engine::SetQualityLevel(quality);
  if (auto backend = engine::GlBackend::Create(
          [screen] { return engine::GlOutput{0, screen.width, screen.height}; }, &why))
    empty = std::make_unique<engine::RenderSystem>(std::move(backend));
  engine::Services::MakeCurrent(menu_services);
  if (!empty || !bare.ready()) {
    drop_empty();
    state.SkipWithError(("the empty renderer or the bare loop's shaders do not build: " + why).c_str());
    return;
  }

  const auto take = [&] { bare.Take(engine::BuildFramePlan(render.submittedUi())); };
  const auto bare_draws = [&] {
    bare.Frame(0);
    glFinish();
  };
  take();
  state.counters["differing_pixels"] = ComparePictures(render, bare_draws, "menu");

  using Clock = std::chrono::steady_clock;
  Clock::duration empty_time{}, bare_time{};
  const auto timed = [](auto&& work, Clock::duration& total) {
    const auto start = Clock::now();
    work();
    total += Clock::now() - start;
  };
  bench::TimeInTurn(state, kMenuPair,
                    [&] {
                      frame();
                      glFinish();
                    },
                    [&] {
                      timed(
                          [&] {
                            in_empty([&] { empty->Render(); });
                            SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
                            glFinish();
                          },
                          empty_time);
                      timed(bare_draws, bare_time);
                    },
                    take);
  const double runs = static_cast<double>(state.iterations()) * kMenuPair.runs;
  state.counters["empty_ms"] = std::chrono::duration<double, std::milli>(empty_time).count() / runs;
  state.counters["bare_draws_ms"] = std::chrono::duration<double, std::milli>(bare_time).count() / runs;
  state.counters["draw_calls"] = render.lastFrame().draw_calls;
  state.counters["bare_draw_calls"] = bare.drawCalls();
  state.counters["bare_ui_draw_calls"] = bare.uiDrawCalls();
  state.counters["instances"] = render.lastFrame().instances;
  state.counters["bare_instances"] = bare.instances();
  state.counters["render_scale"] = engine::CurrentQuality().render_scale;  // the bare loops draw at 1
  drop_empty();
  session.reset();
  engine::SetLogSink({});
}
BENCHMARK(BM_MainMenuEngineOverBare)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
