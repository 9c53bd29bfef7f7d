/*
 * Turns the live scene into a FramePlan that a back-end can draw without looking at the scene
 * again. Cameras hidden by a later one that paints the whole frame are dropped; each remaining
 * camera with a visible viewport gets its own lighting, culled mesh batches and particles. World
 * lines and world canvases belong to a single pass, the main camera's where there is one. UI
 * layers are only sorted into world and screen lists, as pointers into the caller's vector.
 */
#include "engine/render/frame_plan.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "engine/render/camera_math.h"
#include "engine/render/debug_lines.h"
#include "engine/render/live_renderables.h"
#include "engine/render/material_library.h"
#include "engine/render/particle_state.h"
#include "engine/render/quality.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace engine {

namespace {

// The range check comes before the shift, since shifting by a negative count or by 32 and more is
// undefined. Layer 5 tests the mask bit of value 32.
bool Sees(const Camera& camera, const GameObject& object) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u);
}

Color Scaled(Color c, float intensity) { return {c.r * intensity, c.g * intensity, c.b * intensity, 1.0f}; }

// Fills the lighting for one eye position: the first directional light in live order becomes the
// key light and later ones are ignored, while point lights compete by distance. Without an
// environment the defaults of SceneLighting stand, with fog off.
SceneLighting LightingFor(const Environment* environment, Vector3 eye) {
  SceneLighting lighting;
  if (environment) {
    lighting.ambient_sky = environment->ambientSkyColor;
    lighting.ambient_ground = environment->ambientGroundColor;
    // An end at or before the start turns fog off, so users of the plan can divide by the distance
    // between them.
    lighting.fog = environment->fog && environment->fogEndDistance > environment->fogStartDistance;
    lighting.fog_color = environment->fogColor;
    lighting.fog_start = environment->fogStartDistance;
    lighting.fog_end = environment->fogEndDistance;
  }
  std::vector<std::pair<float, PointLightData>> points;
  bool has_key = false;
  for (const Light* light : Live().lights) {
    if (light->type == LightType::Directional) {
      if (has_key) continue;
      has_key = true;
      // The light shines along its forward axis; the plan stores the opposite, pointing toward the
      // light.
      lighting.key_direction = -light->transform().forward();
      lighting.key_color = Scaled(light->color, light->intensity);
      continue;
    }
    const Vector3 at = light->transform().position();
    // Squared distances sort the same way as distances and save the square root.
    points.push_back({(at - eye).sqrMagnitude(), {at, Scaled(light->color, light->intensity), light->range}});
  }
  // Two lights keep two, six keep the nearest four. Only the kept front part gets sorted, which is
  // all the copy below reads.
  const auto kept = std::min<std::size_t>(points.size(), kMaxPointLights);
  std::partial_sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(kept), points.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < kept; ++i) lighting.points.push_back(points[i].second);
  return lighting;
}

SkyColors SkyFor(const Environment* environment, const Camera& camera) {
  if (!environment) return {camera.backgroundColor, camera.backgroundColor, camera.backgroundColor};
  return {environment->skyTopColor, environment->skyHorizonColor, environment->ambientGroundColor};
}

// The first three columns are the images of the local axes, so their lengths are the scales: a
// scale of (1, 2, 3) gives 3.
float LargestAxisScale(const Matrix4x4& m) {
  float largest = 0.0f;
  for (int column = 0; column < 3; ++column) {
    const Vector4 c = m.GetColumn(column);
    largest = std::max(largest, Vector3{c.x, c.y, c.z}.magnitude());
  }
  return largest;
}

// Groups the visible renderers so that those sharing mesh data, texture, tiling and transparency
// end up in one instanced draw. Colour and emission differ per instance and so stay out of the
// key.
std::vector<MeshBatch> BatchesFor(const Camera& camera, const Frustum& frustum) {
  // The texture name is the material's own: it outlives this call.
  using Key = std::tuple<bool, const MeshData*, std::string_view, float>;
  std::map<Key, std::size_t> index_of;
  std::vector<MeshBatch> batches;
  for (const Renderer* renderer : Live().renderers) {
    const Mesh* mesh = renderer->drawnMesh();
    if (!mesh || !Sees(camera, renderer->gameObject())) continue;
    const Matrix4x4& model = renderer->transform().localToWorldMatrix();
    const Bounds local = mesh->bounds();
    // The sphere around the local box is tested, grown by the largest scale so it still encloses a
    // mesh scaled unevenly. Extents (1, 2, 2) have length 3; at scale 2 the radius is 6.
    if (!frustum.Intersects(model.MultiplyPoint3x4(local.center), local.extents.magnitude() * LargestAxisScale(model)))
      continue;
    const Material* material = renderer->sharedMaterial() ? renderer->sharedMaterial() : &DefaultMaterial();
    const bool transparent = material->color().a < 1.0f;
    const Key key{transparent, &mesh->data(), material->texture(), material->textureTiling()};
    // The current size is the index a new batch is about to get; for a known key the stored index
    // stays and this value is dropped. The push must therefore follow at once.
    auto [it, added] = index_of.try_emplace(key, batches.size());
    if (added) batches.push_back(MeshBatch{&mesh->data(), material->texture(), material->textureTiling(), transparent, {}});
    batches[it->second].instances.push_back(MeshInstance{model, material->color(), material->emissionColor()});
  }
  // Moving batches makes the indices in index_of stale, so this waits until the last instance is
  // in. The stable form keeps first-seen order within the opaque and the transparent group.
  std::stable_partition(batches.begin(), batches.end(), [](const MeshBatch& b) { return !b.transparent; });
  return batches;
}

std::vector<ParticleInstance> ParticlesFor(const Camera& camera) {
  std::vector<ParticleInstance> particles;
  for (ParticleSystem* system : Live().particle_systems) {
    if (!Sees(camera, system->gameObject())) continue;
    for (const Particle& p : system->engineState().particles) {
      // Age 0 gives the start colour, and an age equal to the lifetime the end colour.
      const Color color = Color::Lerp(system->startColor, system->endColor, p.age / p.lifetime);
      particles.push_back({p.position, system->startSize, color});
    }
  }
  return particles;
}

std::vector<LineVertex> Lines() {
  std::vector<LineVertex> vertices;
  for (const DebugLine& line : DebugLines()) {
    vertices.push_back({line.start, line.color});
    vertices.push_back({line.end, line.color});
  }
  return vertices;
}

}  // namespace

bool PaintsTheFrame(CameraClearFlags clear, const Rect& viewport, int width, int height) {
  // The other clear modes leave earlier colours standing, so the cameras before them still show.
  const bool paints = clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor;
  return paints && viewport.x <= 0.0f && viewport.y <= 0.0f && viewport.width >= static_cast<float>(width) &&
         viewport.height >= static_cast<float>(height);
}

FramePlan BuildFramePlan(const std::vector<UiLayer>& ui) {
  FramePlan plan;
  plan.width = Screen().width;
  plan.height = Screen().height;
  plan.render_scale = CurrentQuality().render_scale;
  plan.msaa_samples = CurrentQuality().msaa_samples;
  const Environment* environment = Live().environments.empty() ? nullptr : Live().environments.front();
  const Camera* main = Camera::main();
  const std::vector<Camera*> cameras = Camera::allCameras();
  // The last camera that paints everything wins: if only the second of three does, the passes
  // start there. If none does, all are kept from the first.
  auto first_shown = cameras.begin();
  for (auto it = cameras.begin(); it != cameras.end(); ++it) {
    if (PaintsTheFrame((*it)->clearFlags, (*it)->pixelRect(), plan.width, plan.height)) first_shown = it;
  }
  for (auto it = first_shown; it != cameras.end(); ++it) {
    const Camera* camera = *it;
    const Rect viewport = camera->pixelRect();
    if (viewport.width <= 0.0f || viewport.height <= 0.0f) continue;
    CameraPass pass;
    pass.view = camera->worldToCameraMatrix();
    pass.projection = camera->projectionMatrix();
    pass.eye = camera->transform().position();
    pass.viewport = viewport;
    pass.clear = camera->clearFlags;
    pass.background = camera->backgroundColor;
    pass.sky = SkyFor(environment, *camera);
    pass.lighting = LightingFor(environment, pass.eye);
    pass.batches = BatchesFor(*camera, Frustum(pass.projection * pass.view));
    pass.particles = ParticlesFor(*camera);
    pass.draws_world_ui = camera == main;
    if (pass.draws_world_ui) pass.lines = Lines();
    plan.passes.push_back(std::move(pass));
  }
  // Without a main camera the first one shows the world's lines and canvases.
  if (!main && !plan.passes.empty()) {
    plan.passes.front().draws_world_ui = true;
    plan.passes.front().lines = Lines();
  }
  for (const UiLayer& layer : ui) (layer.world_space ? plan.world_ui : plan.screen_ui).push_back(&layer);
  // Stable, so layers of equal sorting order keep the order in which they were given.
  std::stable_sort(plan.screen_ui.begin(), plan.screen_ui.end(),
                   [](const UiLayer* a, const UiLayer* b) { return a->sorting_order < b->sorting_order; });
  return plan;
}

}  // namespace engine
