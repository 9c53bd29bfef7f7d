/*
 * Builds up and takes down the engine's services around one world. Each part installs its service
 * and, where something must be taken back, pushes an undo step onto a shared list. The destructor
 * shuts the world down and then runs that list backwards, so a part may rely on the ones added
 * before it for its whole life. Undo steps reach services through the current set, which is why
 * that set is switched back only at the very end.
 */
#include "engine/runtime/context.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/controller_library.h"
#include "engine/audio/audio_system.h"
#include "engine/base/trace.h"
#include "engine/core/content/library.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"
#include "engine/math/random_seed.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material_library.h"
#include "engine/runtime/presentation.h"
#include "engine/sdk/active_ad_sdk.h"
#include "engine/sdk/active_in_app_store.h"
#include "engine/store/active_store.h"
#include "engine/timeline/timeline_library.h"
#include "engine/timeline/timeline_system.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {

// Member order matters here: previous_services_ is declared after services_ and before world_, so
// this context's set is already current while the world is being built.
Context::Context() : previous_services_(Services::MakeCurrent(&services_)) {
  World::MakeCurrent(&world_);
  // Noted first, so it runs last: the other undo steps still find this world current.
  OnTeardown([] { World::MakeCurrent(nullptr); });
}

Context::~Context() {
  // Another set may have become current since construction; the hooks and undo steps below must
  // reach this context's services.
  Services::MakeCurrent(&services_);
  // Objects go first: their destroyed hooks may still reach any service.
  world_.Shutdown();
  for (auto undo = teardown_.rbegin(); undo != teardown_.rend(); ++undo) (*undo)();
  // Cleared while this set is still current, so a service's destructor that looks up another does
  // not land in the previous set.
  services_.Clear();
  Services::MakeCurrent(previous_services_);
}

Context& Context::WithTrace(TraceWriter writer) {
  // The clocks hold a pointer to this context and read the world at the time of each call, so the
  // trace has to be disabled before the world goes.
  trace::Enable(std::move(writer),
                trace::Clock{[this] { return static_cast<long long>(world_.clock().frame()); },
                             [this] { return world_.clock().unscaledTime(); }});
  OnTeardown([] { trace::Disable(); });
  return *this;
}

Context& Context::WithLog(LogSink sink) {
  SetLogSink(std::move(sink));
  OnTeardown([] { SetLogSink({}); });
  return *this;
}

Context& Context::WithSettings(nlohmann::json tree) {
  Settings::Install(std::move(tree));
  OnTeardown([] { Settings::Install(nlohmann::json::object()); });
  return *this;
}

Context& Context::WithPhysics() {
  physics_ = std::make_unique<PhysicsWorld>(world_);
  // Runs after the world's shutdown but before the world itself is destroyed, so the physics never
  // outlives the world it was given.
  OnTeardown([this] { physics_.reset(); });
  return *this;
}

Context& Context::WithAudio(std::unique_ptr<AudioSystem> audio) {
  AudioSystem::Install(std::move(audio));
  // The system is looked up on each call rather than captured, so the stage uses whichever one is
  // installed. Unscaled time keeps sound moving when the game slows or stops its clock.
  world_.SetStage(Stage::Audio, [this] { AudioSystem::Get().Update(world_.clock().unscaledDelta()); });
  OnTeardown([] { AudioSystem::Install(nullptr); });
  return *this;
}

Context& Context::WithSprites(std::unique_ptr<SpriteAtlas> sprites) {
  InstallSprites(std::move(sprites));
  OnTeardown([] { InstallSprites(nullptr); });
  return *this;
}

Context& Context::WithMaterials(const std::filesystem::path& file) {
  LoadMaterials(file);
  return *this;
}

Context& Context::WithAnimatorControllers(std::unique_ptr<AnimatorControllerLibrary> controllers) {
  InstallAnimatorControllers(std::move(controllers));
  OnTeardown([] { InstallAnimatorControllers(nullptr); });
  return *this;
}

Context& Context::WithAnimation() {
  AttachAnimation(world_);
  return *this;
}

Context& Context::WithTimelines(std::unique_ptr<TimelineLibrary> timelines) {
  // Installed before the stage is attached, so the library is in place by the time the stage can
  // run.
  InstallTimelines(std::move(timelines));
  AttachTimelines(world_);
  OnTeardown([] { InstallTimelines(nullptr); });
  return *this;
}

Context& Context::WithNavigation(const NavigationSettings& settings, const std::filesystem::path& cache_folder) {
  AttachNavigation(world_, settings, cache_folder);
  return *this;
}

Context& Context::WithContent(std::unique_ptr<ContentLibrary> content) {
  InstallContent(std::move(content));
  OnTeardown([] { InstallContent(nullptr); });
  return *this;
}

Context& Context::WithRemoteServices(RemoteConfigSettings settings, const std::filesystem::path& data_dir) {
  InstallRemoteServices(std::move(settings), data_dir);
  OnTeardown([] { UninstallRemoteServices(); });
  return *this;
}

Context& Context::WithSeed(std::uint64_t seed) {
  SeedRandom(seed);
  return *this;
}

Context& Context::WithAppState(ApplicationState state) {
  AppState() = state;
  // Assigning a fresh state restores the defaults, so a quit request or offline flag does not
  // linger through the rest of the teardown.
  OnTeardown([] { AppState() = ApplicationState{}; });
  return *this;
}

Context& Context::WithStore(std::unique_ptr<ProgressStore> store) {
  ActivateStore(std::move(store));
  OnTeardown([] { ActivateStore(nullptr); });
  return *this;
}

Context& Context::WithAdSdk(AdSdk& sdk) {
  SetActiveAdSdk(&sdk);
  // The context does not own the SDK. The undo step names the one it installed, and refers to it
  // directly, hence the need for it to outlive the context.
  OnTeardown([&sdk] { UninstallAdSdk(&sdk); });
  return *this;
}

Context& Context::WithInAppStore(InAppStore& store) {
  SetActiveInAppStore(&store);
  OnTeardown([&store] { UninstallInAppStore(&store); });
  return *this;
}

Context& Context::WithScreen(ScreenInfo screen) {
  SetScreen(screen);
  OnTeardown([] { SetScreen({}); });
  return *this;
}

Context& Context::WithUnsafeInsets(ScreenInsets insets) {
  SetUnsafeInsets(insets);
  OnTeardown([] { SetUnsafeInsets({}); });
  return *this;
}

Context& Context::WithPresentation(const RunOptions& options, bool pictures_wanted) {
  presentation_ = std::make_unique<Presentation>(world_, options, pictures_wanted);
  // Presentation is usually added late, so newest-first order releases it before the services it
  // was built on.
  OnTeardown([this] { presentation_.reset(); });
  return *this;
}

Context& Context::WithInput(InputBindings bindings, bool windowed) {
  InstallInput(world_, std::move(bindings), windowed);
  OnTeardown([] { UninstallInput(); });
  return *this;
}

}  // namespace engine
