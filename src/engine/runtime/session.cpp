#include "engine/runtime/session.h"

#include <csignal>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "engine/audio/audio_system.h"
#include "engine/base/content_error.h"
#include "engine/base/log_sink.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/core/content/field_io.h"
#include "engine/core/content/library.h"
#include "engine/core/world.h"
#include "engine/runtime/application_state.h"
#include "engine/animation/controller_library.h"
#include "engine/timeline/timeline_library.h"
#include "engine/input/bindings.h"
#include "engine/input/input_recorder.h"
#include "engine/runtime/input_script.h"
#include "engine/runtime/presentation.h"
#include "engine/runtime/recording.h"
#include "engine/runtime/run_loop.h"
#include "engine/window/screen.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/runtime/run_settings.h"
#include "engine/sdk/simulated_ad_network.h"
#include "engine/sdk/simulated_in_app_store.h"
#include "engine/store/active_store.h"
#include "engine/store/progress_store.h"
#include "engine/store/data_dir.h"
#include "platform/template.h"

namespace engine {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

// Outside operations bound themselves (the fetch times out after at most 5 s).
constexpr auto kOutsideReplyLimit = std::chrono::seconds(7);

// The console shows lines from `shown` up; the trace carries every one.
LogSink RoutedLog(bool tracing, LogLevel shown) {
  return [tracing, shown](LogLevel level, std::string_view line) {
    if (level >= shown)
      std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    if (tracing) trace::Emit("log", {{"level", LogLevelName(level)}, {"msg", line}});
  };
}

void TraceStoreWrites(ProgressStore& store) {
  store.SetWriteObserver([](const std::string& key, const char* type, double value, bool landed) {
    nlohmann::json fields = {{"key", key}, {"type", type}};
    if (std::string_view(type) == "int") fields["value"] = static_cast<long long>(value);
    else if (std::string_view(type) == "float") fields["value"] = JsonNumberOf(static_cast<float>(value));
    fields["landed"] = landed;
    trace::Emit("store", fields);
  });
}

std::int64_t SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Session::Session(const RunOptions& options, TraceWriter trace, const InputDeviceMaker& make_device)
    : options_(options) {
  const std::filesystem::path content_dir = options.content_dir.empty() ? DefaultContentDir() : options.content_dir;
  const std::filesystem::path data_dir = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;
  context_.WithPhysics();
  if (options.trace) context_.WithTrace(std::move(trace));
  context_.WithLog(RoutedLog(options.trace, options.console_log));

  SettingsLayers settings = LoadRunSettings(options, content_dir, data_dir);
  // Before the scenes that take the links are checked, so a fault names the settings.
  CheckLinks(settings);
  context_.WithSettings(settings.tree());
  phases_.Mark("settings");
  std::unique_ptr<AudioBackend> audio_device = OpenAudio(options.headless ? AudioDevice::Loopback : AudioDevice::Device);
  phases_.Mark("audio_device");
  ClipLibrary clips = ClipLibrary::Load(content_dir / "sounds.json", data_dir / "cache");
  phases_.Mark("sounds");
  const nlohmann::json sounds_made = {{"source", clips.fromCache() ? "cache" : "synthesised"},
                                      {"clips", clips.clips().size()}};
  context_.WithAudio(std::make_unique<AudioSystem>(std::move(audio_device), std::move(clips)));
  // Assets that scenes name must exist before the scenes are checked.
  std::unique_ptr<SpriteAtlas> sprites = SpriteAtlas::Load(content_dir / "sprites.json", data_dir / "cache");
  phases_.Mark("sprites");
  const nlohmann::json sprites_made = {{"source", sprites->fromCache() ? "cache" : "painted"},
                                       {"sprites", sprites->sprites().size()}};
  context_.WithSprites(std::move(sprites));
  context_.WithMaterials(content_dir / "materials.json");
  InputBindings bindings = LoadBindings(content_dir / "input.json", "input.json");
  context_.WithAnimatorControllers(AnimatorControllerLibrary::Load(content_dir / "animators"))
      .WithTimelines(TimelineLibrary::Load(content_dir / "timelines"));
  auto library = std::make_unique<ContentLibrary>(content_dir);
  phases_.Mark("content_read");  // materials, input and animators too
  library->Validate();
  context_.WithContent(std::move(library));
  phases_.Mark("content_check");
  if (!options.input.empty()) script_ = InputScript::Load(options.input);
  if (const nlohmann::json* recording = script_.recording()) WarnOfReplayDifferences(*recording, options);
  if (make_device) device_ = make_device(content_dir);
  ads_ = std::make_unique<SimulatedAdNetwork>(AdNetworkSettingsFrom(settings, options));
  store_ = std::make_unique<SimulatedInAppStore>(InAppStoreSettingsFrom(settings));
  RemoteConfigSettings remote = RemoteConfigSettingsFrom(settings, options);
  const bool recording = !options.record.empty();
  std::int64_t start = options.now_millis.value_or(SystemMillis());
  if (recording) start -= start % 1000;  // as --now gives it to the replay
  if (options.headless || options.now_millis || recording) {
    // Loop time from a fixed start: a headless run given --now repeats exactly.
    remote.wall_clock_millis = [start, this] {
      return start + static_cast<std::int64_t>(world_.clock().unscaledTime() * 1000.0);
    };
  }
  context_.WithRemoteServices(std::move(remote), data_dir);

  ApplicationState state;
  state.offline = options.offline;
  state.headless = options.headless;
  auto store = ProgressStore::Open(data_dir);
  TraceStoreWrites(*store);
  // Retries and log intervals on loop time, so a headless run repeats them.
  store->SetClock([this] { return world_.clock().unscaledTime(); });
  context_.WithSeed(options.seed).WithAppState(state).WithStore(std::move(store)).WithAdSdk(*ads_).WithInAppStore(*store_);

  world_.SetBuildList(Content().buildList(), [](World& w, int index) { BuildScene(w, Content(), index); });
  world_.on_scene_active = [](const std::string& name, int index) {
    trace::Emit("scene", {{"name", name}, {"index", index}});
  };
  context_.WithAnimation().WithNavigation(NavigationSettingsFrom(settings), data_dir / "navmesh");
  world_.SetStage(Stage::OutsideReplies, [] {
    RunMainThreadQueue();
    // Writes the disk refused wait here for it to take them.
    if (ProgressStore* active = ActiveStore()) active->RetryPendingIfDue();
  });
  // The simulated outside services answer at one point of the frame, on loop time.
  world_.SetStage(Stage::AdNetwork, [this] {
    ads_->Update(world_.clock().unscaledTime());
    store_->Update(world_.clock().unscaledTime());
  });
  phases_.Mark("services");
  context_.WithUnsafeInsets(options.safe_area);
  context_.WithPresentation(options, options.screenshot || script_.Uses("screenshot"));
  phases_.Mark("presentation");
  // After the presentation, which sizes a headless picture by --window: a
  // replay draws at the size it was recorded at.
  if (const nlohmann::json* recorded = script_.recording()) {
    if (const auto screen = RecordedScreen(*recorded); screen && options.headless) SetScreen(*screen);
  }
  if (recording) {
    recorder_ = std::make_unique<InputRecorder>(options.record, RecordingHeader(options, start));
    if (!recorder_->opened()) throw ContentError(options.record.string(), "", "cannot be written");
    SetActiveRecorder(recorder_.get());
  }
  world_.SetStage(Stage::InputScript, [this] { script_.RunDue(world_.clock().unscaledTime()); });
  if (device_) world_.SetStage(Stage::InputDevice, [this] { device_->Poll(); });
  context_.WithInput(std::move(bindings), context_.presentation()->windowed());
  // Only once everything is checked: a refused start writes no trace.
  trace::Emit("sounds", sounds_made);
  trace::Emit("sprites", sprites_made);
}

Session::~Session() {
  // Replies still on their way belong to this run: let them land, then drop
  // them, so nothing of this run reaches the next one.
  WaitForPendingOperations(kOutsideReplyLimit);
  DiscardMainThreadQueue();
}

void Session::Start() {
  // What the simulated ad network shows, above every scene.
  if (const Template* overlay = Content().FindTemplate("engine/AdOverlay"))
    GameObject::KeepAlive(Instantiate(*overlay));
  // ...and the simulated store's purchase sheet, above that.
  if (const Template* sheet = Content().FindTemplate("engine/PurchaseSheet"))
    GameObject::KeepAlive(Instantiate(*sheet));
  int first_scene = 0;
  if (!options_.scene.empty()) {
    first_scene = world_.BuildIndexOf(options_.scene);
    if (first_scene < 0) throw ContentError("build.json", "scenes", "no scene '" + options_.scene + "'");
    // The process-wide services come first, exactly as the first scene makes them.
    for (const Template* service : Content().services()) Instantiate(*service);
  }
  world_.LoadNow(first_scene);
  phases_.Mark("first_scene");
}

void Session::Frame(double unscaled_delta) {
  const bool first = world_.clock().frame() == 0;
  if (recorder_) recorder_->BeginFrame(world_.clock().unscaledTime() + unscaled_delta, unscaled_delta);
  world_.RunFrame(unscaled_delta);
  if (first) {
    phases_.Mark("first_frame");
    if (options_.startup_times) std::fprintf(stderr, "[startup] %s\n", phases_.Report().dump().c_str());
  }
  // A recorded run waits too, so its replay meets the replies on the same frames.
  if (options_.headless || recorder_) WaitForPendingOperations(kOutsideReplyLimit);
}

std::optional<double> Session::NextRecordedStep() { return script_.NextStep(); }

bool Session::ShouldEnd() const {
  if (g_interrupted || AppState().quit_requested || script_.stepsDone()) return true;
  if (options_.frames && world_.clock().frame() >= *options_.frames) return true;
  return options_.seconds && world_.clock().unscaledTime() >= *options_.seconds - 1e-9;
}

int RunGame(const RunOptions& options, const InputDeviceMaker& make_device) {
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(options, [](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
    }, make_device);
    session->Start();
  } catch (const ContentError& e) {
    session.reset();
    std::fprintf(stderr, "salvo: %s\n", e.what());
    return 2;
  } catch (const StartupError& e) {
    session.reset();
    std::fprintf(stderr, "salvo: %s\n", e.what());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  RunLoop(*session);
  return 0;
}

}  // namespace engine
