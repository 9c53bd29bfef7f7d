#pragma once
// The least GL a program must issue to draw a frame's screen UI: the
// vertices and indices as the engine hands them to GL (one upload of each a
// frame), one indexed draw per texture batch, blended, with one textured
// shader that maps pixels to clip space. The textures are the engine's own,
// already resident, as a bare program's would be.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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
    program_ = engine::GlProgram::Build(gles, "", kShader, &why);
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

  bool ready() const { return program_ != nullptr; }

  // What the next frames draw: the plan's screen layers, copied.
  void Take(const engine::FramePlan& plan) {
    batches_.Clear();
    batches_.Append(plan.screen_ui);
    width_ = plan.width;
    height_ = plan.height;
  }

  // Over what the bound framebuffer holds.
  void Frame() {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("u_size", static_cast<float>(width_), static_cast<float>(height_));
    program_->Set("u_texture", 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.vertices.size() * sizeof(engine::UiVertex)),
                 batches_.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.indices.size() * sizeof(std::uint32_t)),
                 batches_.indices.data(), GL_STREAM_DRAW);
    for (const engine::UiDrawCommand& command : batches_.commands) {
      textures_.Bind(command.texture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(command.first_index * sizeof(std::uint32_t)));
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }

  int drawCalls() const { return static_cast<int>(batches_.commands.size()); }
  double triangles() const { return static_cast<double>(batches_.indices.size() / 3); }

 private:
  static constexpr engine::ShaderSources kShader = {
      R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_size * 2.0 - 1.0, 0.0, 1.0);
}
)",
      R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;
uniform sampler2D u_texture;
void main() { frag_color = v_color * texture(u_texture, v_uv); }
)"};

  static void Attribute(GLuint location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(engine::UiVertex),
                          reinterpret_cast<const void*>(offset));
  }

  const engine::GlTextures& textures_;
  std::unique_ptr<engine::GlProgram> program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  engine::UiBatches batches_;
  int width_ = 0, height_ = 0;
};

}  // namespace bench
