#pragma once
// The one owner of the engine's process-wide services. A context makes its
// own set of services (engine/base/services.h) current while it lives, so
// the static API the game sees reads what this context installed; it makes
// its world current at once, and each With* part installs one service and
// notes how to take it away again. Destroying the context (also when its
// owner's constructor throws part way) shuts the world down, takes the parts
// away newest first, destroys the rest of its services and makes the set
// that was current before current again, so nothing installed is left
// pointing at what went.
//
//   engine::Context context;
//   context.WithLog(sink).WithPhysics().WithInput({}, false);
//   context.world().RunFrame(1.0 / 60);
//
// The program (Session) and the tests build theirs through these same parts.
// What other threads reach (the log sink, the trace, the main-thread queue)
// is process-wide: a context installs it and takes it away again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log_sink.h"
#include "engine/base/services.h"
#include "engine/core/world.h"
#include "engine/input/bindings.h"
#include "engine/navigation/navigation_settings.h"
#include "engine/runtime/application_state.h"
#include "engine/sdk/remote_services.h"
#include "engine/window/screen.h"

class AdSdk;
class InAppStore;

namespace engine {

class AudioSystem;
class AnimatorControllerLibrary;
class ContentLibrary;
class PhysicsWorld;
class Presentation;
class ProgressStore;
class SpriteAtlas;
class TimelineLibrary;
struct RunOptions;

class Context {
 public:
  using TraceWriter = std::function<void(std::string_view line)>;

  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  World& world() { return world_; }
  const World& world() const { return world_; }
  // Null until WithPhysics.
  PhysicsWorld* physics() { return physics_.get(); }
  // Null until WithPresentation.
  Presentation* presentation() { return presentation_.get(); }

  // Trace lines stamped with this world's frame and unscaled time.
  Context& WithTrace(TraceWriter writer);
  Context& WithLog(LogSink sink);
  Context& WithSettings(nlohmann::json tree);
  Context& WithPhysics();
  // The mixer, advanced every frame by the frame's real time.
  Context& WithAudio(std::unique_ptr<AudioSystem> audio);
  Context& WithSprites(std::unique_ptr<SpriteAtlas> sprites);
  // Materials stay registered by name once loaded: nothing to take away.
  Context& WithMaterials(const std::filesystem::path& file);
  // The controllers content names; before the content that names them.
  Context& WithAnimatorControllers(std::unique_ptr<AnimatorControllerLibrary> controllers);
  // The animation stage of the frame.
  Context& WithAnimation();
  // The timelines content names (after the sounds they name, before the
  // content that names them), and the timeline stage of the frame.
  Context& WithTimelines(std::unique_ptr<TimelineLibrary> timelines);
  // Built meshes are kept in `cache_folder` (none when empty).
  Context& WithNavigation(const NavigationSettings& settings, const std::filesystem::path& cache_folder = {});
  Context& WithContent(std::unique_ptr<ContentLibrary> content);
  Context& WithRemoteServices(RemoteConfigSettings settings, const std::filesystem::path& data_dir);
  Context& WithSeed(std::uint64_t seed);
  Context& WithAppState(ApplicationState state);
  Context& WithStore(std::unique_ptr<ProgressStore> store);
  // The ad SDK the game reaches; it must outlive the context.
  Context& WithAdSdk(AdSdk& sdk);
  // The in-app store the game reaches; it must outlive the context.
  Context& WithInAppStore(InAppStore& store);
  Context& WithScreen(ScreenInfo screen);
  Context& WithUnsafeInsets(ScreenInsets insets);
  Context& WithPresentation(const RunOptions& options, bool pictures_wanted);
  Context& WithInput(InputBindings bindings, bool windowed);

 private:
  // How to take a part away again; run newest first.
  void OnTeardown(std::function<void()> undo) { teardown_.push_back(std::move(undo)); }

  Services services_;
  Services* previous_services_ = nullptr;
  World world_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Presentation> presentation_;
  std::vector<std::function<void()>> teardown_;
};

}  // namespace engine
