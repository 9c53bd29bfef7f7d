#pragma once
// Draws frame plans with OpenGL 3.3 core or GLES 3.0: one instanced call per
// batch, one for a pass's particles and one for its lines, the sky as one
// triangle, then the UI over the presented scene, uploaded once a frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl_program.h"
#include "engine/render/gl_targets.h"
#include "engine/render/gl_textures.h"
#include "engine/render/render_backend.h"
#include "engine/render/ui_batches.h"

namespace engine {

// Where finished frames go: the window's framebuffer 0, or an offscreen one.
struct GlOutput {
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;
};

class GlBackend final : public RenderBackend {
 public:
  using OutputSource = std::function<GlOutput()>;
  // Needs a current context. Null, with the reason, when a shader does not build.
  static std::unique_ptr<GlBackend> Create(OutputSource output, std::string* why);
  ~GlBackend() override;

  void Draw(const FramePlan& plan) override;
  const FrameStats& lastFrame() const override { return stats_; }
  bool ReadFrame(CapturedFrame& frame, std::string* why) override;
  TextureStore* textures() override { return &textures_; }

 private:
  struct MeshBuffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei index_count = 0;
  };

  GlBackend(OutputSource output, bool gles);
  bool BuildPrograms(std::string* why);
  MeshBuffers& BuffersOf(const MeshData& mesh);
  void DrawPass(const FramePlan& plan, const CameraPass& pass);
  void ClearPass(const CameraPass& pass);
  void DrawSky(const CameraPass& pass);
  void DrawBatches(const CameraPass& pass, const Matrix4x4& view_projection, bool transparent);
  void UseLit(GlProgram& program, const CameraPass& pass, const Matrix4x4& view_projection);
  void DrawParticles(const CameraPass& pass, const Matrix4x4& view_projection);
  void DrawLines(const CameraPass& pass, const Matrix4x4& view_projection);
  void StageUi(const FramePlan& plan);
  void DrawUi(UiRange range, const Matrix4x4& matrix);
  void Count(long long triangles) {
    ++stats_.draw_calls;
    stats_.triangles += triangles;
  }

  OutputSource output_;
  bool gles_;
  GlTextures textures_;
  GlSceneTarget target_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> lit_textured_;
  std::unique_ptr<GlProgram> sky_;
  std::unique_ptr<GlProgram> particles_;
  std::unique_ptr<GlProgram> lines_;
  std::unique_ptr<GlProgram> ui_textured_;
  std::unique_ptr<GlProgram> ui_plain_;  // for the white texture: no sampling
  std::unordered_map<const MeshData*, MeshBuffers> meshes_;
  GLuint instance_buffer_ = 0;
  GLuint empty_vao_ = 0;
  GLuint particle_vao_ = 0;
  GLuint particle_buffer_ = 0;
  GLuint line_vao_ = 0;
  GLuint line_buffer_ = 0;
  GLuint ui_vao_ = 0;
  GLuint ui_vertices_ = 0;
  GLuint ui_indices_ = 0;
  std::vector<MeshInstance> staged_;
  std::vector<std::size_t> batch_offsets_;
  UiBatches ui_;
  UiRange screen_ui_;
  std::vector<UiRange> world_ui_;  // one per layer: each has its own matrix
  std::vector<const GlProgram*> lit_ready_;  // lit programs given this pass's uniforms
  float scale_ = 1.0f;
  FrameStats stats_;
  GlOutput shown_;
};

}  // namespace engine
