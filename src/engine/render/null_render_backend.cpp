/*
 * Tallies what a frame plan would cost to draw, without making a GL call. Draw resets the shared
 * stats and walks the passes, and CountUi adds UI batches to the same totals. World UI is counted
 * again for each pass that draws it, screen UI once at the end.
 */
#include "engine/render/null_render_backend.h"

namespace engine {

void NullRenderBackend::CountUi(const std::vector<const UiLayer*>& layers) {
  ui_.Clear();
  const UiRange range = ui_.Append(layers);
  for (std::size_t i = range.begin; i < range.end; ++i) {
    ++stats_.draw_calls;
    stats_.triangles += ui_.commands[i].index_count / 3;
  }
}

void NullRenderBackend::Draw(const FramePlan& plan) {
  stats_ = FrameStats{};
  for (const CameraPass& pass : plan.passes) {
    ++stats_.passes;
    if (pass.clear == CameraClearFlags::Skybox) {
      ++stats_.draw_calls;
      ++stats_.triangles;
    }
    for (const MeshBatch& batch : pass.batches) {
      const auto instances = static_cast<long long>(batch.instances.size());
      ++stats_.draw_calls;
      stats_.instances += static_cast<int>(instances);
      // Instancing costs one call per batch: a mesh of 36 indices with 5 instances adds 1 call and
      // 60 triangles.
      stats_.triangles += static_cast<long long>(batch.mesh->indices.size() / 3) * instances;
    }
    if (!pass.particles.empty()) {
      ++stats_.draw_calls;
      // A particle counts as a quad, hence two triangles.
      stats_.triangles += 2 * static_cast<long long>(pass.particles.size());
    }
    if (!pass.lines.empty()) ++stats_.draw_calls;
    // World layers each have their own matrix: none joins another.
    if (pass.draws_world_ui)
      for (const UiLayer* layer : plan.world_ui) CountUi({layer});
  }
  CountUi(plan.screen_ui);
}

bool NullRenderBackend::ReadFrame(CapturedFrame&, std::string* why) {
  if (why) *why = "nothing is drawn without a GL context (headless run with no offscreen context)";
  return false;
}

}  // namespace engine
