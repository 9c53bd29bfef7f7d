#include "engine/render/null_render_backend.h"

namespace engine {

namespace {
void CountUi(const std::vector<const UiLayer*>& layers, FrameStats& stats) {
  for (const UiLayer* layer : layers) {
    for (const UiDrawCommand& command : layer->list.commands) {
      if (command.index_count == 0) continue;
      ++stats.draw_calls;
      stats.triangles += command.index_count / 3;
    }
  }
}
}  // namespace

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
      stats_.triangles += static_cast<long long>(batch.mesh->indices.size() / 3) * instances;
    }
    if (!pass.particles.empty()) {
      ++stats_.draw_calls;
      stats_.triangles += 2 * static_cast<long long>(pass.particles.size());
    }
    if (!pass.lines.empty()) ++stats_.draw_calls;
    if (pass.draws_world_ui) CountUi(plan.world_ui, stats_);
  }
  CountUi(plan.screen_ui, stats_);
}

bool NullRenderBackend::ReadFrame(CapturedFrame&, std::string* why) {
  if (why) *why = "nothing is drawn without a GL context (headless run with no offscreen context)";
  return false;
}

}  // namespace engine
