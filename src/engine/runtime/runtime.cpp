/*
 * Runs one game from parsed options to exit status. RunGame makes the world current, loads
 * settings, audio, content and outside services, opens the progress store, hangs per-frame work on
 * the world's stages, then loads the first scene and runs frames until ShouldEnd says stop. The
 * helpers above it send trace lines to stdout and log lines to stderr. The world's clock is the
 * shared time source: it stamps the trace, drives the ad network and input script, and replaces
 * the wall clock for remote services in headless runs.
 */
#include "engine/runtime/runtime.h"

#include <csignal>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/base/content_error.h"
#include "engine/base/log_sink.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/core/content/library.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/math/random_seed.h"
#include "engine/runtime/application_state.h"
#include "engine/runtime/input_script.h"
#include "engine/runtime/run_settings.h"
#include "engine/sdk/active_ad_sdk.h"
#include "engine/sdk/simulated_ad_network.h"
#include "engine/store/active_store.h"
#include "engine/store/data_dir.h"
#include "platform/template.h"

namespace engine {

namespace {

// A signal handler may do very little, so it just sets this flag, of a type C++ allows there;
// ShouldEnd sees it between frames and the normal shutdown still runs.
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

// Outside operations bound themselves (the fetch times out after at most 5 s).
constexpr auto kOutsideReplyLimit = std::chrono::seconds(7);

void StartTrace(World& world) {
  trace::Enable(
      [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
      },
      trace::Clock{[&world] { return static_cast<long long>(world.clock().frame()); },
                   [&world] { return world.clock().unscaledTime(); }});
}

void RouteLog(bool tracing) {
  SetLogSink([tracing](LogLevel level, std::string_view line) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    if (tracing) trace::Emit("log", {{"level", LogLevelName(level)}, {"msg", line}});
  });
}

void TraceStoreWrites(ProgressStore& store) {
  store.SetWriteObserver([](const std::string& key, const char* type, double value) {
    nlohmann::json fields = {{"key", key}, {"type", type}};
    // Values arrive as doubles whatever their type. Casting an int back makes the JSON read 3
    // rather than 3.0; a type other than int or float is traced without a value.
    if (std::string_view(type) == "int") fields["value"] = static_cast<long long>(value);
    else if (std::string_view(type) == "float") fields["value"] = value;
    trace::Emit("store", fields);
  });
}

std::int64_t SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool ShouldEnd(const RunOptions& options, const World& world) {
  if (g_interrupted || AppState().quit_requested) return true;
  if (options.frames && world.clock().frame() >= *options.frames) return true;
  // The tolerance absorbs rounding: ten steps of 0.1 added as doubles come to 0.9999999999999999,
  // which would otherwise cost a 1 second run an extra frame.
  return options.seconds && world.clock().unscaledTime() >= *options.seconds - 1e-9;
}

}  // namespace

std::filesystem::path DefaultContentDir() { return SALVO_DEFAULT_CONTENT_DIR; }

int RunGame(const RunOptions& options) {
  const std::filesystem::path content_dir = options.content_dir.empty() ? DefaultContentDir() : options.content_dir;
  const std::filesystem::path data_dir = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;

  World world;
  World::MakeCurrent(&world);
  if (options.trace) StartTrace(world);
  RouteLog(options.trace);

  // Declared outside the try block because the stage callbacks below hold references to both while
  // the loop runs.
  InputScript script;
  std::unique_ptr<SimulatedAdNetwork> ads;
  try {
    SettingsLayers settings = LoadRunSettings(options, content_dir, data_dir);
    Settings::Install(settings.tree());
    AudioSystem::Install(std::make_unique<AudioSystem>(
        OpenAudio(options.headless ? AudioDevice::Loopback : AudioDevice::Device),
        ClipLibrary::Load(content_dir / "sounds.json")));
    auto library = std::make_unique<ContentLibrary>(content_dir);
    // Checked while still private to this function: if Validate throws, the library is not
    // installed.
    library->Validate();
    InstallContent(std::move(library));
    if (!options.input.empty()) script = InputScript::Load(options.input);
    ads = std::make_unique<SimulatedAdNetwork>(AdNetworkSettingsFrom(settings, options));
    RemoteConfigSettings remote = RemoteConfigSettingsFrom(settings, options);
    const std::int64_t start_millis = SystemMillis();
    if (options.headless) {
      // Headless runs live on loop time, so a run repeats whatever the wall clock does.
      remote.wall_clock_millis = [start_millis, &world] {
        return start_millis + static_cast<std::int64_t>(world.clock().unscaledTime() * 1000.0);
      };
    }
    InstallRemoteServices(std::move(remote), data_dir);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "salvo: %s\n", e.what());
    trace::Disable();
    return 2;
  }

  SeedRandom(options.seed);
  AppState().offline = options.offline;
  auto store = ProgressStore::Open(data_dir);
  TraceStoreWrites(*store);
  ActivateStore(std::move(store));
  // The SDK gets a plain pointer and this function keeps ownership, so the network is uninstalled
  // after the loop, before ads is destroyed.
  SetActiveAdSdk(ads.get());

  const ContentLibrary& content = Content();
  world.SetBuildList(content.buildList(),
                     [](World& w, int index) { BuildScene(w, Content(), index); });
  world.on_scene_active = [](const std::string& name, int index) {
    trace::Emit("scene", {{"name", name}, {"index", index}});
  };
  world.AddStage(Stage::FrameStart, [] { RunMainThreadQueue(); });
  world.AddStage(Stage::FrameStart, [&ads, &world] { ads->Update(world.clock().unscaledTime()); });
  world.AddStage(Stage::Input, [&script, &world] { script.RunDue(world.clock().unscaledTime()); });
  world.AddStage(Stage::Render, [&world] { AudioSystem::Get().Update(world.clock().unscaledDelta()); });

  int first_scene = 0;
  if (!options.scene.empty()) {
    first_scene = world.BuildIndexOf(options.scene);
    if (first_scene < 0) {
      std::fprintf(stderr, "salvo: no scene '%s' in the build list\n", options.scene.c_str());
      return 2;
    }
    // The process-wide services come first, exactly as the first scene makes them.
    for (const Template* service : content.services()) Instantiate(*service);
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  world.LoadNow(first_scene);

  const double step = 1.0 / options.fps;
  const bool paced = !options.headless || options.realtime;
  auto last = std::chrono::steady_clock::now();
  auto next_frame = last;
  while (!ShouldEnd(options, world)) {
    double delta = step;
    if (!options.headless) {
      const auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<double>(now - last).count();
      last = now;
      // last was taken just before the loop, so the first measured time would be close to zero.
      if (world.clock().frame() == 0) delta = step;
    }
    world.RunFrame(delta);
    // Replies are waited for before the next frame, for up to 7 seconds, so the frame that meets
    // one does not hang on how fast the network was.
    if (options.headless) WaitForPendingOperations(kOutsideReplyLimit);
    if (paced) {
      const int target = AppState().target_frame_rate > 0 ? AppState().target_frame_rate : options.fps;
      // Added to the previous deadline, not to the present time, so oversleeping one frame
      // shortens the next wait and the rate does not drift. With a target of 30 a windowed run
      // gets 33.3 ms a frame; a target of 0 or less falls back to fps.
      next_frame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(options.headless ? step : 1.0 / target));
      // After a stall, start pacing again from now rather than rushing to catch up.
      const auto now = std::chrono::steady_clock::now();
      // Being 40 ms late keeps the schedule and is made up by shorter sleeps; being 300 ms late
      // drops it.
      if (next_frame < now - std::chrono::milliseconds(100)) next_frame = now;
      std::this_thread::sleep_until(next_frame);
    }
  }

  WaitForPendingOperations(std::chrono::seconds(1));
  // The world shuts down while the ad SDK, trace and log sink are still in place, so work done
  // during shutdown can still use them.
  world.Shutdown();
  UninstallAdSdk(ads.get());
  trace::Disable();
  SetLogSink({});
  return 0;
}

}  // namespace engine
