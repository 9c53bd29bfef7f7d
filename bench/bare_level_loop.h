/*
 * Turns a frame plan into a flat list of passes and instanced draws that can be replayed any
 * number of times. Take() does the work that depends on the plan: it leaves out hidden cameras,
 * stages the instances of the rest in one vector and builds a vertex array per batch, while meshes
 * and textures are uploaded on first use and kept until destruction. Frame() then uploads the
 * staged instances, draws each pass opaque first and blended second, and swaps the window. All of
 * these issue GL calls, so a context must be current, and ready() must hold before Frame().
 */
#pragma once
// The least GL a program must issue to draw what a level's frame shows: the
// frame's own instances, per mesh and texture one instanced call from one
// buffer uploaded once a frame, lit by the same shader with the frame's key,
// ambient and point lights, the material patterns as textures. It draws
// only the cameras whose picture shows (a later camera that paints over the
// whole of one's viewport hides it), clears instead of drawing the sky, and
// leaves out particles, lines and the UI.
#include <SDL.h>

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

class BareLevelLoop {
 public:
  explicit BareLevelLoop(bool gles) {
    std::string why;
    lit_ = engine::GlProgram::Build(gles, "", engine::kLitShader, &why);
    textured_ = engine::GlProgram::Build(gles, "#define TEXTURED 1\n", engine::kLitShader, &why);
    glGenBuffers(1, &instances_);
  }
  ~BareLevelLoop() {
    for (const Pass& pass : passes_) DropVertexArrays(pass);
    for (const auto& [mesh, buffers] : meshes_) glDeleteBuffers(2, &buffers.vertices);
    for (const auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &instances_);
  }
  BareLevelLoop(const BareLevelLoop&) = delete;
  BareLevelLoop& operator=(const BareLevelLoop&) = delete;

  bool ready() const { return lit_ && textured_; }

  // What the next frames draw: the shown passes of `plan`, copied.
  void Take(const engine::FramePlan& plan) {
    // The vertex arrays hold offsets that fit only the old staging, so they go with it. Their
    // names are kept nowhere but in passes_, so they must be deleted before the clear.
    for (const Pass& pass : passes_) DropVertexArrays(pass);
    passes_.clear();
    staged_.clear();
    width_ = plan.width;
    height_ = plan.height;
    for (std::size_t i = 0; i < plan.passes.size(); ++i) {
      // PassOf() appends to staged_, so a hidden pass costs neither instance data nor vertex
      // arrays.
      if (!Hidden(plan, i)) passes_.push_back(PassOf(plan.passes[i]));
    }
  }

  void Frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor test left on would confine the clear below to its box.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    // glClear leaves the depth buffer alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    // The first shown pass gives the colour for the whole window, also outside its own viewport;
    // with no pass shown the frame is black.
    const Color background = passes_.empty() ? Color::black() : passes_.front().background;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // The vertex arrays refer to this buffer by name, so giving it new storage each frame leaves
    // them valid. staged_ is not consumed, so Frame() can run again without another Take().
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staged_.size() * sizeof(engine::MeshInstance)),
                 staged_.data(), GL_STREAM_DRAW);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (std::size_t i = 0; i < passes_.size(); ++i) {
      const Pass& pass = passes_[i];
      glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
      // The first pass uses the depth cleared above. A later one needs fresh depth in its own
      // viewport only, and as glClear ignores the viewport, the scissor box has to limit it. The
      // colour beneath stays.
      if (i > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
      }
      // Uniform values belong to a program, so both need the pass's values before the batches pick
      // one or the other.
      Light(*lit_, pass);
      Light(*textured_, pass);
      DrawBatches(pass, false);
      // Blended surfaces are tested against the opaque depth but leave none of their own, so they
      // do not hide one another; they mix in batch order.
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      // The separate alpha factors keep an opaque target opaque: source alpha 0.25 over 1 gives
      // 0.25 + 1 * 0.75 = 1.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      DrawBatches(pass, true);
      glDisable(GL_BLEND);
      // The next pass's depth clear and opaque batches need depth writes on.
      glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
  }

  // Each batch is drawn once a frame, in either the opaque or the blended round, so batches and
  // draw calls match.
  int drawCalls() const {
    int calls = 0;
    for (const Pass& pass : passes_) calls += static_cast<int>(pass.batches.size());
    return calls;
  }
  double triangles() const {
    double count = 0;
    for (const Pass& pass : passes_) {
      // A mesh of 36 indices drawn in 10 copies adds 12 * 10 = 120.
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
  // PassOf() fills this and Batch by position, so the order of the fields must match its
  // initializers.
  struct Pass {
    GLint viewport[4];
    Color background;
    Matrix4x4 view_projection;
    Vector3 eye;
    engine::SceneLighting lighting;
    std::vector<Batch> batches;
  };
  // glGenBuffers and glDeleteBuffers reach both names through &vertices, so the two must stay
  // adjacent and in this order.
  struct MeshBuffers {
    GLuint vertices = 0, indices = 0;
  };

  // Painted over by a later pass that clears the whole of its viewport.
  static bool Hidden(const engine::FramePlan& plan, std::size_t index) {
    const Rect& mine = plan.passes[index].viewport;
    for (std::size_t later = index + 1; later < plan.passes.size(); ++later) {
      const engine::CameraPass& over = plan.passes[later];
      // A camera that clears only depth, or nothing, leaves the colour below it in place and so
      // hides no one.
      const bool paints = over.clear == CameraClearFlags::Skybox || over.clear == CameraClearFlags::SolidColor;
      const Rect& v = over.viewport;
      // A later viewport 0,0,1280,720 hides 640,0,640,720, as its right edge 1280 reaches 640 +
      // 640. One of 0,0,640,720 does not, as 640 < 1280.
      if (paints && v.x <= mine.x && v.y <= mine.y && v.x + v.width >= mine.x + mine.width &&
          v.y + v.height >= mine.y + mine.height)
        return true;
    }
    return false;
  }

  // Viewport values are cut to whole pixels toward zero, so 100.7 becomes 100.
  Pass PassOf(const engine::CameraPass& source) {
    Pass pass{{static_cast<GLint>(source.viewport.x), static_cast<GLint>(source.viewport.y),
               static_cast<GLint>(source.viewport.width), static_cast<GLint>(source.viewport.height)},
              source.clear == CameraClearFlags::SolidColor ? source.background : source.sky.horizon,
              source.projection * source.view,
              source.eye,
              source.lighting,
              {}};
    for (const engine::MeshBatch& batch : source.batches) {
      if (batch.instances.empty()) continue;
      // Read before the append: with 100 instances staged and 20 in this batch, `first` is 100 and
      // the vertex array starts at the batch's own data.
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
    // Keyed by address and uploaded once, so a mesh must keep its contents for as long as this
    // object draws it.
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
    // The index buffer binding is part of the vertex array's state, so it has to be made while the
    // array is bound. The GL_ARRAY_BUFFER binding is not; each Attribute() call captures it
    // instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    Attribute(0, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, position), 0);
    Attribute(1, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, normal), 0);
    Attribute(2, 2, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, uv), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t base = first * sizeof(engine::MeshInstance);
    // Locations 3 to 8 take four floats each, so column 2 starts 2 * 4 * 4 = 32 bytes into the
    // instance. The batch's start sits in the offset because glDrawElementsInstanced takes no base
    // instance.
    for (GLuint i = 0; i < 6; ++i) Attribute(3 + i, 4, sizeof(engine::MeshInstance), base + i * 4 * sizeof(float), 1);
    glBindVertexArray(0);
    return vao;
  }

  // Reads from the buffer bound to GL_ARRAY_BUFFER at the call. Divisor 0 steps per vertex, 1 per
  // instance.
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
    // The entry stays in the map as 0, so a pattern without an image is made once and drawn
    // untextured from then on.
    if (image.width == 0) return 0;
    glGenTextures(1, &it->second);
    glBindTexture(GL_TEXTURE_2D, it->second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The minifying filter set below samples mip levels; without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return it->second;
  }

  static void Light(engine::GlProgram& program, const Pass& pass) {
    const engine::SceneLighting& l = pass.lighting;
    program.Use();
    program.Set("u_view_projection", pass.view_projection);
    program.Set("u_eye", pass.eye);
    program.Set("u_key_direction", l.key_direction.normalized());
    program.Set("u_key_color", l.key_color);
    program.Set("u_ambient_sky", l.ambient_sky);
    program.Set("u_ambient_ground", l.ambient_ground);
    program.Set("u_point_count", static_cast<int>(l.points.size()));
    for (std::size_t i = 0; i < l.points.size(); ++i) {
      const engine::PointLightData& p = l.points[i];
      // Array elements are set by their full name, so light 2 goes to u_points[2] and
      // u_point_colors[2].
      const std::string index = "[" + std::to_string(i) + "]";
      glUniform4f(program.Uniform(("u_points" + index).c_str()), p.position.x, p.position.y, p.position.z,
                  std::max(p.range, 1e-3f));
      program.Set(("u_point_colors" + index).c_str(), p.color);
    }
    // An end at or before the start counts as no fog, which also rules out a division by zero.
    // From 10 to 60 the factor is 1 / 50 = 0.02; without fog it is 0.
    const bool fog = l.fog && l.fog_end > l.fog_start;
    program.Set("u_fog", l.fog_start, fog ? 1.0f / (l.fog_end - l.fog_start) : 0.0f);
    program.Set("u_fog_color", l.fog_color);
    // Texture unit 0, the one DrawBatches() makes active.
    program.Set("u_texture", 0);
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
  // The instances of all shown passes back to back, in the order the vertex array offsets expect.
  std::vector<engine::MeshInstance> staged_;
  std::vector<Pass> passes_;
  int width_ = 0, height_ = 0;
};

}  // namespace bench
