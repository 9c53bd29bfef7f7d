#include "engine/render/null_render_backend.h"

namespace engine {

namespace {
int UiDraws(const std::vector<const UiLayer*>& layers) {
  int draws = 0;
  for (const UiLayer* layer : layers) {
    for (const UiDrawCommand& command : layer->list.commands) draws += command.index_count > 0 ? 1 : 0;
  }
  return draws;
}
}  // namespace

void NullRenderBackend::Draw(const FramePlan& plan) {
  stats_ = FrameStats{};
  for (const CameraPass& pass : plan.passes) {
    ++stats_.passes;
    if (pass.clear == CameraClearFlags::Skybox) ++stats_.draw_calls;
    for (const MeshBatch& batch : pass.batches) {
      ++stats_.draw_calls;
      stats_.instances += static_cast<int>(batch.instances.size());
    }
    if (!pass.particles.empty()) ++stats_.draw_calls;
    if (!pass.lines.empty()) ++stats_.draw_calls;
    if (pass.draws_world_ui) stats_.draw_calls += UiDraws(plan.world_ui);
  }
  stats_.draw_calls += UiDraws(plan.screen_ui);
}

bool NullRenderBackend::ReadFrame(CapturedFrame&, std::string* why) {
  if (why) *why = "nothing is drawn without a GL context (headless run with no offscreen context)";
  return false;
}

}  // namespace engine
