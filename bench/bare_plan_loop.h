#pragma once
// The least GL a program must issue to draw what a frame shows: the frame's
// own instances, per mesh and texture one instanced call from one buffer
// uploaded once a frame, lit by the same shader with the frame's key,
// ambient and point lights, the material patterns as textures. It draws
// only the cameras whose picture shows (a later camera that paints over the
// whole of one's viewport hides it), clears instead of drawing a sky, and
// leaves out particles, lines and the UI.
#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/gl_program.h"
#include "engine/render/texture_patterns.h"

namespace bench {

class BarePlanLoop {
 public:
  explicit BarePlanLoop(bool gles) {
    std::string why;
    lit_ = engine::GlProgram::Build(gles, "", engine::kLitShader, &why);
    textured_ = engine::GlProgram::Build(gles, "#define TEXTURED 1\n", engine::kLitShader, &why);
    glGenBuffers(1, &instances_);
  }
  ~BarePlanLoop() {
    for (const Pass& pass : passes_) DropVertexArrays(pass);
    for (const auto& [mesh, buffers] : meshes_) glDeleteBuffers(2, &buffers.vertices);
    for (const auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &instances_);
  }
  BarePlanLoop(const BarePlanLoop&) = delete;
  BarePlanLoop& operator=(const BarePlanLoop&) = delete;

  bool ready() const { return lit_ && textured_; }

  // What the next frames draw: the shown passes of `plan`, copied.
  void Take(const engine::FramePlan& plan) {
    for (const Pass& pass : passes_) DropVertexArrays(pass);
    passes_.clear();
    staged_.clear();
    width_ = plan.width;
    height_ = plan.height;
    for (std::size_t i = 0; i < plan.passes.size(); ++i) {
      if (!Hidden(plan, i)) passes_.push_back(PassOf(plan.passes[i]));
    }
    const Rect frame{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    covered_ = !plan.passes.empty() && PaintsOver(plan.passes.front(), frame);
  }

  // Into `framebuffer`, left there to be shown.
  void Frame(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    if (!covered_) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staged_.size() * sizeof(engine::MeshInstance)),
                 staged_.data(), GL_STREAM_DRAW);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_SCISSOR_TEST);
    for (const Pass& pass : passes_) {
      glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
      glScissor(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
      if (pass.clear != 0) glClear(pass.clear);
      Light(*lit_, pass);
      Light(*textured_, pass);
      DrawBatches(pass, false);
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      DrawBatches(pass, true);
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }

  int drawCalls() const {
    int calls = 0;
    for (const Pass& pass : passes_) calls += static_cast<int>(pass.batches.size());
    return calls;
  }
  int instances() const {
    int count = 0;
    for (const Pass& pass : passes_) {
      for (const Batch& batch : pass.batches) count += batch.copies;
    }
    return count;
  }
  double triangles() const {
    double count = 0;
    for (const Pass& pass : passes_) {
      for (const Batch& batch : pass.batches) count += static_cast<double>(batch.index_count / 3) * batch.copies;
    }
    return count;
  }
  int shownPasses() const { return static_cast<int>(passes_.size()); }

 private:
  struct Batch {
    GLuint vao = 0;
    GLsizei index_count = 0;
    GLsizei copies = 0;
    GLuint texture = 0;  // 0: untextured
    float tiling = 1.0f;
    bool transparent = false;
  };
  // The lit shader's lighting uniforms, made once when the plan is taken.
  struct Lights {
    float key_direction[3], key_color[3], sky[3], ground[3], fog[2], fog_color[3];
    int point_count = 0;
    float points[4 * engine::kMaxPointLights] = {};  // position, range
    float point_colors[3 * engine::kMaxPointLights] = {};
  };
  struct Pass {
    GLint viewport[4];
    GLbitfield clear;  // as the camera clears its viewport
    Color background;
    Matrix4x4 view_projection;
    Vector3 eye;
    Lights lights;
    std::vector<Batch> batches;
  };
  struct MeshBuffers {
    GLuint vertices = 0, indices = 0;
  };

  // Whether the camera paints every pixel of `area` (drawable pixels).
  static bool PaintsOver(const engine::CameraPass& pass, const Rect& area) {
    const bool paints = pass.clear == CameraClearFlags::Skybox || pass.clear == CameraClearFlags::SolidColor;
    const Rect& v = pass.viewport;
    return paints && v.x <= area.x && v.y <= area.y && v.x + v.width >= area.x + area.width &&
           v.y + v.height >= area.y + area.height;
  }
  static bool Hidden(const engine::FramePlan& plan, std::size_t index) {
    for (std::size_t later = index + 1; later < plan.passes.size(); ++later) {
      if (PaintsOver(plan.passes[later], plan.passes[index].viewport)) return true;
    }
    return false;
  }

  Pass PassOf(const engine::CameraPass& source) {
    GLbitfield clear = 0;
    switch (source.clear) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor: clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
      case CameraClearFlags::Depth: clear = GL_DEPTH_BUFFER_BIT; break;
      case CameraClearFlags::Nothing: break;
    }
    Pass pass{{static_cast<GLint>(source.viewport.x), static_cast<GLint>(source.viewport.y),
               static_cast<GLint>(source.viewport.width), static_cast<GLint>(source.viewport.height)},
              clear,
              source.clear == CameraClearFlags::SolidColor ? source.background : source.sky.horizon,
              source.projection * source.view,
              source.eye,
              LightsOf(source.lighting),
              {}};
    for (const engine::MeshBatch& batch : source.batches) {
      if (batch.instances.empty()) continue;
      const std::size_t first = staged_.size();
      staged_.insert(staged_.end(), batch.instances.begin(), batch.instances.end());
      pass.batches.push_back({VertexArrayFor(*batch.mesh, first), static_cast<GLsizei>(batch.mesh->indices.size()),
                              static_cast<GLsizei>(batch.instances.size()), TextureFor(batch.texture),
                              batch.tiling, batch.transparent});
    }
    return pass;
  }

  // The mesh's buffers, shared, with the instance columns from `first` on.
  GLuint VertexArrayFor(const engine::MeshData& mesh, std::size_t first) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    MeshBuffers& buffers = it->second;
    if (added) {
      glGenBuffers(2, &buffers.vertices);
      glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    }
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    Attribute(0, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, position), 0);
    Attribute(1, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, normal), 0);
    Attribute(2, 2, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, uv), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t base = first * sizeof(engine::MeshInstance);
    for (GLuint i = 0; i < 6; ++i) Attribute(3 + i, 4, sizeof(engine::MeshInstance), base + i * 4 * sizeof(float), 1);
    glBindVertexArray(0);
    return vao;
  }

  static void Attribute(GLuint location, int size, std::size_t stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
  }

  GLuint TextureFor(const std::string& pattern) {
    if (pattern.empty()) return 0;
    auto [it, added] = textures_.try_emplace(pattern, 0);
    if (!added) return it->second;
    const engine::PatternImage image = engine::MakePattern(pattern);
    if (image.width == 0) return 0;
    glGenTextures(1, &it->second);
    glBindTexture(GL_TEXTURE_2D, it->second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return it->second;
  }

  static Lights LightsOf(const engine::SceneLighting& l) {
    const Vector3 key = l.key_direction.normalized();
    const bool fog = l.fog && l.fog_end > l.fog_start;
    Lights lights{{key.x, key.y, key.z},
                  {l.key_color.r, l.key_color.g, l.key_color.b},
                  {l.ambient_sky.r, l.ambient_sky.g, l.ambient_sky.b},
                  {l.ambient_ground.r, l.ambient_ground.g, l.ambient_ground.b},
                  {l.fog_start, fog ? 1.0f / (l.fog_end - l.fog_start) : 0.0f},
                  {l.fog_color.r, l.fog_color.g, l.fog_color.b}};
    for (const engine::PointLightData& p : l.points) {
      if (lights.point_count == engine::kMaxPointLights) break;
      float* at = &lights.points[4 * lights.point_count];
      at[0] = p.position.x, at[1] = p.position.y, at[2] = p.position.z, at[3] = std::max(p.range, 1e-3f);
      float* color = &lights.point_colors[3 * lights.point_count++];
      color[0] = p.color.r, color[1] = p.color.g, color[2] = p.color.b;
    }
    return lights;
  }

  static void Light(engine::GlProgram& program, const Pass& pass) {
    const Lights& l = pass.lights;
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_view_projection"), 1, GL_FALSE, pass.view_projection.m);
    glUniform3fv(program.Uniform("u_eye"), 1, &pass.eye.x);
    glUniform3fv(program.Uniform("u_key_direction"), 1, l.key_direction);
    glUniform3fv(program.Uniform("u_key_color"), 1, l.key_color);
    glUniform3fv(program.Uniform("u_ambient_sky"), 1, l.sky);
    glUniform3fv(program.Uniform("u_ambient_ground"), 1, l.ground);
    glUniform1i(program.Uniform("u_point_count"), l.point_count);
    glUniform4fv(program.Uniform("u_points"), engine::kMaxPointLights, l.points);
    glUniform3fv(program.Uniform("u_point_colors"), engine::kMaxPointLights, l.point_colors);
    glUniform2fv(program.Uniform("u_fog"), 1, l.fog);
    glUniform3fv(program.Uniform("u_fog_color"), 1, l.fog_color);
    glUniform1i(program.Uniform("u_texture"), 0);
  }

  void DrawBatches(const Pass& pass, bool transparent) {
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : pass.batches) {
      if (batch.transparent != transparent) continue;
      engine::GlProgram& program = batch.texture ? *textured_ : *lit_;
      program.Use();
      program.Set("u_tiling", batch.tiling);
      if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
      glBindVertexArray(batch.vao);
      glDrawElementsInstanced(GL_TRIANGLES, batch.index_count, GL_UNSIGNED_INT, nullptr, batch.copies);
    }
  }

  static void DropVertexArrays(const Pass& pass) {
    for (const Batch& batch : pass.batches) glDeleteVertexArrays(1, &batch.vao);
  }

  std::unique_ptr<engine::GlProgram> lit_, textured_;
  GLuint instances_ = 0;
  std::map<const engine::MeshData*, MeshBuffers> meshes_;
  std::map<std::string, GLuint, std::less<>> textures_;
  std::vector<engine::MeshInstance> staged_;
  std::vector<Pass> passes_;
  int width_ = 0, height_ = 0;
  bool covered_ = false;  // the first camera paints the whole frame
};

}  // namespace bench
