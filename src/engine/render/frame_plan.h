#pragma once
// One frame as the back-ends draw it: a pass per camera (in depth order) with
// its instanced batches, lighting, particles and lines, then the UI layers.
// Built from the live scene by BuildFramePlan; sizes in drawable pixels.
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/ui/draw_list.h"
#include "platform/rendering.h"

namespace engine {

struct MeshInstance {
  Matrix4x4 model;
  Color color;
  Color emission;
};

// Everything drawn with one instanced call: one mesh, one texture setting.
struct MeshBatch {
  const MeshData* mesh = nullptr;
  std::string texture;  // a pattern name; empty for none
  float tiling = 1.0f;
  bool transparent = false;
  std::vector<MeshInstance> instances;
};

struct PointLightData {
  Vector3 position;
  Color color;  // times intensity
  float range;
};

inline constexpr int kMaxPointLights = 4;

struct SceneLighting {
  Vector3 key_direction{0.0f, 1.0f, 0.0f};  // toward the directional light
  Color key_color = Color::black();        // times intensity; black without one
  std::vector<PointLightData> points;      // the nearest, at most kMaxPointLights
  Color ambient_sky{0.45f, 0.45f, 0.45f, 1.0f};
  Color ambient_ground{0.45f, 0.45f, 0.45f, 1.0f};
  bool fog = false;
  Color fog_color;
  float fog_start = 0.0f;
  float fog_end = 0.0f;
};

struct SkyColors {
  Color top;
  Color horizon;
  Color ground;
};

struct ParticleInstance {
  Vector3 position;
  float size;
  Color color;
};

struct LineVertex {
  Vector3 position;
  Color color;
};

struct CameraPass {
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 eye;
  Rect viewport;  // drawable pixels, origin bottom left
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background;
  SkyColors sky;
  SceneLighting lighting;
  std::vector<MeshBatch> batches;  // opaque first, then transparent
  std::vector<ParticleInstance> particles;
  std::vector<LineVertex> lines;  // pairs
  bool draws_world_ui = false;
};

struct FramePlan {
  int width = 0;
  int height = 0;
  float render_scale = 1.0f;
  int msaa_samples = 0;
  std::vector<CameraPass> passes;
  std::vector<const UiLayer*> world_ui;   // drawn in the pass that draws_world_ui
  std::vector<const UiLayer*> screen_ui;  // over everything, in order
};

// The live scene seen by its enabled cameras at the current quality level,
// with the UI layers given (kept by pointer: they must outlive the plan).
// Cameras drawn before one that paints the whole frame would not show: they
// get no pass.
FramePlan BuildFramePlan(const std::vector<UiLayer>& ui);

// Whether a camera clearing so over that viewport paints every pixel of a
// frame of that size.
bool PaintsTheFrame(CameraClearFlags clear, const Rect& viewport, int width, int height);

}  // namespace engine
