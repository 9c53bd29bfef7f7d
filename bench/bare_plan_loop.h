/*
 * Keeps a frame plan as staged vertex data and a list of passes, and replays it into a framebuffer
 * the caller names. Take() comes first: it skips hidden cameras, appends the others' instances,
 * particles and lines to one vector per kind, records where each pass's share begins and hands the
 * plan to the UI member. Frame() uploads all that, then draws camera by camera and the screen UI
 * last. Meshes and pattern textures are uploaded on first use and kept until destruction. A GL
 * context must be current throughout, and ready() must hold before Frame().
 */
#pragma once
// The least GL a program must issue to draw what a frame shows: the frame's
// own instances, per mesh and texture one instanced call from one buffer
// uploaded once a frame, lit by the same shader with the frame's key,
// ambient and point lights, the material patterns as textures; per camera
// the sky as one triangle where the opaque meshes left the far plane, the
// particles as one instanced call and the lines as one; the world-space UI
// in the main camera's pass and the screen UI over all (bare_ui_loop.h). The
// shaders are the engine's, so both draw the same pixels. It draws only the
// cameras whose picture shows (a later camera that paints over the whole of
// one's viewport hides it).
#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bare_ui_loop.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_textures.h"
#include "engine/render/texture_patterns.h"

namespace bench {

class BarePlanLoop {
 public:
  // The UI's textures are the engine's own, already resident.
  BarePlanLoop(bool gles, const engine::GlTextures& ui_textures) : ui_(gles, ui_textures) {
    // ui_ keeps `ui_textures` by reference, so the texture store must outlive this object.
    std::string why;
    lit_ = engine::GlProgram::Build(gles, "", engine::kLitShader, &why);
    textured_ = engine::GlProgram::Build(gles, "#define TEXTURED 1\n", engine::kLitShader, &why);
    sky_ = engine::GlProgram::Build(gles, "", engine::kSkyShader, &why);
    particles_ = engine::GlProgram::Build(gles, "", engine::kParticleShader, &why);
    lines_ = engine::GlProgram::Build(gles, "", engine::kLineShader, &why);
    // Three names are written from instances_ on, into particle_buffer_ and line_buffer_ as well;
    // the next call fills empty_vao_ and line_vao_ the same way.
    glGenBuffers(3, &instances_);
    glGenVertexArrays(2, &empty_vao_);
    // One vertex array serves the lines of all passes: they are not instanced, so a pass picks its
    // share by the first vertex of its draw. The buffer has no storage yet, but the array refers
    // to it by name and sees what Upload() puts there.
    glBindVertexArray(line_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, line_buffer_);
    Attribute(0, 3, sizeof(engine::LineVertex), offsetof(engine::LineVertex, position), 0);
    Attribute(1, 4, sizeof(engine::LineVertex), offsetof(engine::LineVertex, color), 0);
    glBindVertexArray(0);
  }
  ~BarePlanLoop() {
    for (const Pass& pass : passes_) DropVertexArrays(pass);
    for (const auto& [mesh, buffers] : meshes_) glDeleteBuffers(2, &buffers.vertices);
    for (const auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
    glDeleteVertexArrays(2, &empty_vao_);
    glDeleteBuffers(3, &instances_);
  }
  BarePlanLoop(const BarePlanLoop&) = delete;
  BarePlanLoop& operator=(const BarePlanLoop&) = delete;

  // Frame() uses the programs without checking them, so one failed build is enough to make this
  // false.
  bool ready() const { return lit_ && textured_ && sky_ && particles_ && lines_ && ui_.ready(); }

  // What the next frames draw: the shown passes of `plan`, copied.
  void Take(const engine::FramePlan& plan) {
    // The old vertex arrays point into the old staging and are named only in passes_, so they are
    // deleted before it is emptied.
    for (const Pass& pass : passes_) DropVertexArrays(pass);
    passes_.clear();
    staged_.clear();
    staged_particles_.clear();
    staged_lines_.clear();
    width_ = plan.width;
    height_ = plan.height;
    for (std::size_t i = 0; i < plan.passes.size(); ++i) {
      // PassOf() appends to the staging vectors, which is why they are emptied above and why
      // hidden passes add nothing to them.
      if (!Hidden(plan, i)) passes_.push_back(PassOf(plan.passes[i]));
    }
    const Rect frame{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    // The plan's first camera decides even when it is hidden: whatever hides it paints its whole
    // viewport, and thus the whole frame too. Frame() can then do without a clear of its own.
    covered_ = !plan.passes.empty() && PaintsOver(plan.passes.front(), frame);
    ui_.Take(plan);
  }

  // Into `framebuffer`, left there to be shown.
  void Frame(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    // A depth clear has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    // Without a first camera over the full frame some pixels might go unpainted, as with a lone
    // viewport 0,0,640,720 in a frame of 1280 by 720; those become black.
    if (!covered_) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The staging vectors survive the upload, so the same plan can be drawn frame after frame.
    Upload(instances_, staged_);
    Upload(particle_buffer_, staged_particles_);
    Upload(line_buffer_, staged_lines_);
    ui_.Upload();
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Needed every frame, as ui_.DrawScreen() turned the depth test off at the end of the one
    // before.
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass for the sky, which is drawn against depth cleared to the far plane.
    glDepthFunc(GL_LEQUAL);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glClear obeys the scissor box but not the viewport, so the test stays on through the passes
    // and each clears just its own area.
    glEnable(GL_SCISSOR_TEST);
    for (const Pass& pass : passes_) {
      glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
      glScissor(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
      // Zero for a camera that clears nothing; it draws over the colour and depth already there.
      if (pass.clear != 0) glClear(pass.clear);
      Light(*lit_, pass);
      Light(*textured_, pass);
      glEnable(GL_CULL_FACE);
      DrawBatches(pass, false);
      // From here on depth is tested but not written, so the sky and the blended layers do not
      // hide what is drawn after them.
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      // After the opaque meshes, so pixels they cover fail the depth test, and before the blended
      // things, which need the sky beneath them to mix with.
      if (pass.sky) DrawSky(pass);
      glEnable(GL_BLEND);
      // DrawWorld() sets no blending, depth or culling itself and relies on the state here; with
      // culling off a layer shows from both sides.
      if (pass.world_ui) ui_.DrawWorld(pass.view_projection);
      // Culling is for the meshes alone, so it is switched on around their draws and off again for
      // particles and lines.
      glEnable(GL_CULL_FACE);
      DrawBatches(pass, true);
      glDisable(GL_CULL_FACE);
      DrawParticles(pass);
      DrawLines(pass);
      glDisable(GL_BLEND);
      // The next pass's depth clear and opaque meshes need depth writes back on.
      glDepthMask(GL_TRUE);
    }
    // The screen UI spans the whole frame and would otherwise be cut to the last camera's box.
    glDisable(GL_SCISSOR_TEST);
    ui_.DrawScreen();
    glBindVertexArray(0);
  }

  int drawCalls() const {
    int calls = ui_.drawCalls();
    for (const Pass& pass : passes_) {
      // A pass with 5 batches, a sky and particles but no lines adds 5 + 1 + 1 + 0 = 7, matching
      // the early returns in DrawParticles() and DrawLines().
      calls += static_cast<int>(pass.batches.size()) + (pass.sky ? 1 : 0) + (pass.particle_count > 0 ? 1 : 0) +
               (pass.line_count > 0 ? 1 : 0);
    }
    return calls;
  }
  int uiDrawCalls() const { return ui_.drawCalls(); }
  int instances() const {
    int count = 0;
    for (const Pass& pass : passes_) {
      // Counts mesh copies; particles are left out.
      for (const Batch& batch : pass.batches) count += batch.copies;
    }
    return count;
  }
  double triangles() const {
    double count = 0;
    for (const Pass& pass : passes_) {
      // Mesh triangles alone, without sky, particles or UI: 36 indices in 5 copies add 60.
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
    // LightsOf() fills these by position, so their order must match its initializer. fog holds the
    // start and one over the length.
    float key_direction[3], key_color[3], sky[3], ground[3], fog[2], fog_color[3];
    int point_count = 0;
    // Sized for the most lights and sent whole, so the entries past point_count stay zero.
    float points[4 * engine::kMaxPointLights] = {};  // position, range
    float point_colors[3 * engine::kMaxPointLights] = {};
  };
  struct Pass {
    GLint viewport[4] = {};
    GLbitfield clear = 0;  // as the camera clears its viewport
    Color background;
    Matrix4x4 view_projection;
    Vector3 eye;
    Lights lights;
    std::vector<Batch> batches;
    bool sky = false;
    Vector3 sky_forward, sky_right, sky_up;  // the view's axes, right and up scaled by the projection
    engine::SkyColors sky_colors;
    Vector3 right, up;  // the view's axes, for particles
    GLuint particle_vao = 0;
    GLsizei particle_count = 0;
    // Counted in vertices of the shared line buffer, two to a line, as is line_count.
    GLint first_line = 0;
    GLsizei line_count = 0;
    bool world_ui = false;
  };
  // Both names are made and deleted through &vertices, so the two members must stay adjacent and
  // in this order.
  struct MeshBuffers {
    GLuint vertices = 0, indices = 0;
  };

  // Whether the camera paints every pixel of `area` (drawable pixels).
  static bool PaintsOver(const engine::CameraPass& pass, const Rect& area) {
    const bool paints = pass.clear == CameraClearFlags::Skybox || pass.clear == CameraClearFlags::SolidColor;
    const Rect& v = pass.viewport;
    // Edges may coincide: 0,0,1280,720 paints over an area of the same size, while a viewport
    // starting at x = 1 does not.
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
    // SolidColor is the one case that clears colour. Depth keeps the picture below but not its
    // depth, and Nothing keeps both.
    switch (source.clear) {
      case CameraClearFlags::SolidColor: clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
      case CameraClearFlags::Skybox:  // the sky paints what the opaque meshes leave
      case CameraClearFlags::Depth: clear = GL_DEPTH_BUFFER_BIT; break;
      case CameraClearFlags::Nothing: break;
    }
    Pass pass;
    pass.viewport[0] = static_cast<GLint>(source.viewport.x);
    pass.viewport[1] = static_cast<GLint>(source.viewport.y);
    pass.viewport[2] = static_cast<GLint>(source.viewport.width);
    pass.viewport[3] = static_cast<GLint>(source.viewport.height);
    pass.clear = clear;
    pass.background = source.background;
    pass.view_projection = source.projection * source.view;
    pass.eye = source.eye;
    pass.lights = LightsOf(source.lighting);
    // The first three values of a view matrix's row are one of the camera's axes in world space.
    const auto row = [&source](int i) { return Vector3{source.view(i, 0), source.view(i, 1), source.view(i, 2)}; };
    pass.sky = source.clear == CameraClearFlags::Skybox;
    pass.sky_forward = row(2);
    // For a perspective view this gives the half-width and half-height seen at distance 1. With 90
    // degrees of vertical view at 16:9 the projection holds 0.5625 and 1, so right grows to about
    // 1.78 and up stays 1.
    pass.sky_right = row(0) / source.projection(0, 0);
    pass.sky_up = row(1) / source.projection(1, 1);
    pass.sky_colors = source.sky;
    pass.right = row(0);
    pass.up = row(1);
    pass.world_ui = source.draws_world_ui;
    // Appends the particles to the staging itself, so it is called once per pass.
    pass.particle_vao = ParticleVertexArrayFor(source.particles);
    pass.particle_count = static_cast<GLsizei>(source.particles.size());
    // Taken before the append: with 40 vertices staged by earlier passes, this pass's lines begin
    // at vertex 40.
    pass.first_line = static_cast<GLint>(staged_lines_.size());
    pass.line_count = static_cast<GLsizei>(source.lines.size());
    staged_lines_.insert(staged_lines_.end(), source.lines.begin(), source.lines.end());
    for (const engine::MeshBatch& batch : source.batches) {
      if (batch.instances.empty()) continue;
      // Also taken before the append, as the index of the batch's first instance in the shared
      // buffer.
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
    // The address is the key and the upload happens once, so a mesh must keep its contents while
    // this object draws it.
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
    // Recorded in the bound vertex array, so it must follow glBindVertexArray. The vertex buffer
    // is captured by the Attribute() calls instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    Attribute(0, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, position), 0);
    Attribute(1, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, normal), 0);
    Attribute(2, 2, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, uv), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t base = first * sizeof(engine::MeshInstance);
    // Six columns of four floats fill locations 3 to 8; column 5 starts 5 * 4 * 4 = 80 bytes into
    // the instance. `base` moves the start to the batch's first instance, as the draw call takes
    // no base instance.
    for (GLuint i = 0; i < 6; ++i) Attribute(3 + i, 4, sizeof(engine::MeshInstance), base + i * 4 * sizeof(float), 1);
    glBindVertexArray(0);
    return vao;
  }

  // The particles' columns from where `particles` go in the frame's buffer on.
  GLuint ParticleVertexArrayFor(const std::vector<engine::ParticleInstance>& particles) {
    // No array is needed: DrawParticles() returns on a count of 0 before it would bind one.
    if (particles.empty()) return 0;
    // The size before the append is where this pass's particles start. Divisor 1 below makes each
    // column step once per particle, not per corner.
    const std::size_t base = staged_particles_.size() * sizeof(engine::ParticleInstance);
    staged_particles_.insert(staged_particles_.end(), particles.begin(), particles.end());
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    Attribute(0, 4, sizeof(engine::ParticleInstance), base + offsetof(engine::ParticleInstance, position), 1);
    Attribute(1, 4, sizeof(engine::ParticleInstance), base + offsetof(engine::ParticleInstance, color), 1);
    glBindVertexArray(0);
    return vao;
  }

  template <class T>
  static void Upload(GLuint buffer, const std::vector<T>& data) {
    // Replaces the whole storage, so the size may change from frame to frame; an empty vector
    // leaves an empty buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
  }

  // Ties the location to whichever buffer is bound to GL_ARRAY_BUFFER at the call, so bind the
  // right one first.
  static void Attribute(GLuint location, int size, std::size_t stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
  }

  GLuint TextureFor(const std::string& pattern) {
    if (pattern.empty()) return 0;
    auto [it, added] = textures_.try_emplace(pattern, 0);
    // Also returns the 0 of a pattern that gave no image, so it is not made again and its batches
    // are drawn untextured.
    if (!added) return it->second;
    const engine::PatternImage image = engine::MakePattern(pattern);
    if (image.width == 0) return 0;
    glGenTextures(1, &it->second);
    glBindTexture(GL_TEXTURE_2D, it->second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The mipmapped minifying filter needs these levels for the texture to be complete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return it->second;
  }

  static Lights LightsOf(const engine::SceneLighting& l) {
    const Vector3 key = l.key_direction.normalized();
    // Fog without a positive length counts as none, so nothing divides by zero: 20 to 120 gives
    // 0.01, no fog gives 0.
    const bool fog = l.fog && l.fog_end > l.fog_start;
    Lights lights{{key.x, key.y, key.z},
                  {l.key_color.r, l.key_color.g, l.key_color.b},
                  {l.ambient_sky.r, l.ambient_sky.g, l.ambient_sky.b},
                  {l.ambient_ground.r, l.ambient_ground.g, l.ambient_ground.b},
                  {l.fog_start, fog ? 1.0f / (l.fog_end - l.fog_start) : 0.0f},
                  {l.fog_color.r, l.fog_color.g, l.fog_color.b}};
    for (const engine::PointLightData& p : l.points) {
      // Lights beyond the array size are dropped in the plan's order.
      if (lights.point_count == engine::kMaxPointLights) break;
      float* at = &lights.points[4 * lights.point_count];
      // The fourth value is the range, held at 0.001 or more so that it is never zero.
      at[0] = p.position.x, at[1] = p.position.y, at[2] = p.position.z, at[3] = std::max(p.range, 1e-3f);
      // The count goes up here, after both offsets are taken from it: the third light writes from
      // points[8] and point_colors[6].
      float* color = &lights.point_colors[3 * lights.point_count++];
      color[0] = p.color.r, color[1] = p.color.g, color[2] = p.color.b;
    }
    return lights;
  }

  // Run for both lit programs in each pass, since a uniform's value is held per program.
  static void Light(engine::GlProgram& program, const Pass& pass) {
    const Lights& l = pass.lights;
    program.Use();
    // GL_FALSE means the values are read column by column, as they lie in `m`.
    glUniformMatrix4fv(program.Uniform("u_view_projection"), 1, GL_FALSE, pass.view_projection.m);
    // Reads three floats from x on, so y and z must follow it directly.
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
    // Matches the texture unit DrawBatches() activates.
    glUniform1i(program.Uniform("u_texture"), 0);
  }

  void DrawBatches(const Pass& pass, bool transparent) {
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : pass.batches) {
      // Called once for each kind, so a batch falls into just one of the two rounds and keeps the
      // plan's order within it.
      if (batch.transparent != transparent) continue;
      engine::GlProgram& program = batch.texture ? *textured_ : *lit_;
      program.Use();
      program.Set("u_tiling", batch.tiling);
      if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
      glBindVertexArray(batch.vao);
      glDrawElementsInstanced(GL_TRIANGLES, batch.index_count, GL_UNSIGNED_INT, nullptr, batch.copies);
    }
  }

  void DrawSky(const Pass& pass) {
    sky_->Use();
    sky_->Set("u_forward", pass.sky_forward);
    sky_->Set("u_right", pass.sky_right);
    sky_->Set("u_up", pass.sky_up);
    sky_->Set("u_top", pass.sky_colors.top);
    sky_->Set("u_horizon", pass.sky_colors.horizon);
    sky_->Set("u_ground", pass.sky_colors.ground);
    // The triangle reads no vertex attributes, but a core profile still wants a vertex array bound
    // for the draw.
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void DrawParticles(const Pass& pass) {
    if (pass.particle_count == 0) return;
    particles_->Use();
    particles_->Set("u_view_projection", pass.view_projection);
    particles_->Set("u_right", pass.right);
    particles_->Set("u_up", pass.up);
    glBindVertexArray(pass.particle_vao);
    // Four strip vertices make one quad per particle; the pass's right and up axes are there to
    // turn it to the camera.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, pass.particle_count);
  }

  void DrawLines(const Pass& pass) {
    if (pass.line_count == 0) return;
    lines_->Use();
    lines_->Set("u_view_projection", pass.view_projection);
    glBindVertexArray(line_vao_);
    glDrawArrays(GL_LINES, pass.first_line, pass.line_count);
  }

  static void DropVertexArrays(const Pass& pass) {
    for (const Batch& batch : pass.batches) glDeleteVertexArrays(1, &batch.vao);
    // 0 marks a pass without particles, which made no array.
    if (pass.particle_vao) glDeleteVertexArrays(1, &pass.particle_vao);
  }

  std::unique_ptr<engine::GlProgram> lit_, textured_, sky_, particles_, lines_;
  BareUiLoop ui_;
  GLuint instances_ = 0, particle_buffer_ = 0, line_buffer_ = 0;  // in this order: made together
  // Made and deleted as a pair through &empty_vao_, so they must stay adjacent and in this order.
  GLuint empty_vao_ = 0, line_vao_ = 0;
  std::vector<engine::ParticleInstance> staged_particles_;
  std::vector<engine::LineVertex> staged_lines_;
  std::map<const engine::MeshData*, MeshBuffers> meshes_;
  std::map<std::string, GLuint, std::less<>> textures_;
  // Shared by all shown passes; the offsets in the vertex arrays count on its order staying as
  // PassOf() built it.
  std::vector<engine::MeshInstance> staged_;
  std::vector<Pass> passes_;
  int width_ = 0, height_ = 0;
  bool covered_ = false;  // the first camera paints the whole frame
};

}  // namespace bench
