#pragma once
// The least GL a program must issue to draw a frame's UI: the world-space
// and screen layers' vertices and indices as the engine hands them to GL
// (one upload of each a frame), one indexed draw per texture batch, blended,
// with the engine's UI shader (without the texture fetch for the white
// texture, whose texels are all one). The textures are the engine's own,
// already resident, as a bare program's would be.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_textures.h"
#include "engine/render/ui_batches.h"

namespace bench {

class BareUiLoop {
 public:
  BareUiLoop(bool gles, const engine::GlTextures& textures) : textures_(textures) {
    std::string why;
    textured_ = engine::GlProgram::Build(gles, "#define TEXTURED 1\n", engine::kUiShader, &why);
    plain_ = engine::GlProgram::Build(gles, "", engine::kUiShader, &why);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, &vertices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    Attribute(0, 2, offsetof(engine::UiVertex, x));
    Attribute(1, 2, offsetof(engine::UiVertex, u));
    Attribute(2, 4, offsetof(engine::UiVertex, color));
    glBindVertexArray(0);
  }
  ~BareUiLoop() {
    glDeleteBuffers(2, &vertices_);
    glDeleteVertexArrays(1, &vao_);
  }
  BareUiLoop(const BareUiLoop&) = delete;
  BareUiLoop& operator=(const BareUiLoop&) = delete;

  bool ready() const { return textured_ && plain_; }

  // What the next frames draw: the plan's world and screen layers, copied.
  void Take(const engine::FramePlan& plan) {
    batches_.Clear();
    world_.clear();
    for (const engine::UiLayer* layer : plan.world_ui)
      world_.push_back({batches_.Append({layer}), layer->canvas_to_world});
    screen_ = batches_.Append(plan.screen_ui);
    width_ = plan.width;
    height_ = plan.height;
  }

  // Once a frame, before anything of it is drawn.
  void Upload() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.vertices.size() * sizeof(engine::UiVertex)),
                 batches_.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.indices.size() * sizeof(std::uint32_t)),
                 batches_.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
  }

  // The world-space layers seen through `view_projection`, with the depth
  // and blending the caller has set.
  void DrawWorld(const Matrix4x4& view_projection) {
    for (const WorldLayer& layer : world_) Draw(layer.range, view_projection * layer.canvas_to_world);
  }

  // The screen layers over what the bound framebuffer holds.
  void DrawScreen() {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Matrix4x4 to_clip = Matrix4x4::identity();
    to_clip(0, 0) = 2.0f / static_cast<float>(width_);
    to_clip(1, 1) = 2.0f / static_cast<float>(height_);
    to_clip(0, 3) = -1.0f;
    to_clip(1, 3) = -1.0f;
    Draw(screen_, to_clip);
    glDisable(GL_BLEND);
  }

  int drawCalls() const { return static_cast<int>(batches_.commands.size()); }
  double triangles() const { return static_cast<double>(batches_.indices.size() / 3); }

 private:
  struct WorldLayer {
    engine::UiRange range;
    Matrix4x4 canvas_to_world;
  };

  void Draw(engine::UiRange range, const Matrix4x4& matrix) {
    if (range.begin == range.end) return;
    plain_->Use();
    plain_->Set("u_matrix", matrix);
    textured_->Use();
    textured_->Set("u_matrix", matrix);
    textured_->Set("u_texture", 0);
    const engine::GlProgram* in_use = textured_.get();
    glBindVertexArray(vao_);
    for (std::size_t i = range.begin; i < range.end; ++i) {
      const engine::UiDrawCommand& command = batches_.commands[i];
      const bool white = command.texture == engine::kWhiteTexture;
      engine::GlProgram& program = white ? *plain_ : *textured_;
      if (&program != in_use) {
        program.Use();
        in_use = &program;
      }
      if (!white) textures_.Bind(command.texture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(command.first_index * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
  }

  static void Attribute(GLuint location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(engine::UiVertex),
                          reinterpret_cast<const void*>(offset));
  }

  const engine::GlTextures& textures_;
  std::unique_ptr<engine::GlProgram> textured_, plain_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  engine::UiBatches batches_;
  std::vector<WorldLayer> world_;
  engine::UiRange screen_;
  int width_ = 0, height_ = 0;
};

}  // namespace bench
