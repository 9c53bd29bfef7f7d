/*
 * Joins the render back-end to the world's stages: particles step in one, drawing runs in another.
 * Render draws the last submitted UI with the scene, drops expired debug lines, then serves the
 * queued screenshots, which must follow drawing to capture the finished frame.
 */
#include "engine/render/render_system.h"

#include "engine/core/world.h"
#include "engine/render/debug_lines.h"
#include "engine/render/live_renderables.h"
#include "engine/render/particle_state.h"
#include "engine/render/screenshot.h"
#include "platform/log.h"

namespace engine {

void SimulateLiveParticles(float delta) {
  // A copy: a system may stop and leave the list while it steps.
  const std::vector<ParticleSystem*> systems = Live().particle_systems;
  for (ParticleSystem* system : systems) SimulateParticles(*system, delta);
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  if (TextureStore* store = backend_->textures()) InstallTextureStore(store);
}

RenderSystem::~RenderSystem() {
  // The destructor body runs before backend_ is destroyed, so the store is uninstalled while it
  // still exists.
  if (backend_->textures()) InstallTextureStore(nullptr);
}

// The stage callbacks hold the world by reference and this system by pointer, so both must outlive
// their use.
void RenderSystem::Attach(World& world) {
  world.SetStage(Stage::Particles, [&world] { SimulateLiveParticles(world.clock().delta()); });
  world.SetStage(Stage::Render, [this] { Render(); });
}

void RenderSystem::SubmitUi(std::vector<UiLayer> layers) { ui_ = std::move(layers); }

void RenderSystem::Render() {
  // The submitted layers are kept after drawing and appear again next frame unless SubmitUi
  // replaces them.
  if (backend_->shows()) backend_->Draw(BuildFramePlan(ui_));
  if (const World* world = World::Current()) DropExpiredDebugLines(world->clock().frameTime());
  WriteScreenshots();
}

void RenderSystem::Screenshot(std::filesystem::path path) { screenshots_.push_back(std::move(path)); }

void RenderSystem::WriteScreenshots() {
  if (screenshots_.empty()) return;
  CapturedFrame frame;
  std::string why;
  // One read serves all queued paths. If it fails, its reason is logged for each path, and the
  // requests are dropped either way, not retried.
  const bool read = backend_->ReadFrame(frame, &why);
  for (const std::filesystem::path& path : screenshots_) {
    if (read && WritePng(path, frame, &why)) Log::Info("Screenshot written to " + path.string());
    else Log::Error("No screenshot " + path.string() + ": " + why);
  }
  screenshots_.clear();
}

}  // namespace engine
