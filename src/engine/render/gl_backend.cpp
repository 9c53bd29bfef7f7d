/*
 * Draws a FramePlan with OpenGL or OpenGL ES through instanced meshes and streamed buffers. Draw
 * picks the output itself or an intermediate target, stages all UI geometry once, runs the camera
 * passes, presents the target if one was used and puts the screen UI on top. Staging has to come
 * first, because the passes draw world canvases from the ranges it records. The GL context must be
 * current for each of these steps, from creation to destruction, and the size and framebuffer
 * remembered by the last Draw are what ReadFrame reads back.
 */
#include "engine/render/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// These structs are copied to GL byte for byte, so padding or a new field would shift the
// attributes. An instance is 16 floats of matrix and 4 each for colour and emission.
static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "instances upload as they are");
static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "vertices upload as they are");
static_assert(sizeof(ParticleInstance) == 8 * sizeof(float), "particles upload as they are");
static_assert(sizeof(LineVertex) == 7 * sizeof(float), "line vertices upload as they are");
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UI vertices upload as they are");

// Locations 0 to 2 hold the mesh's position, normal and uv, so the instance data starts at 3.
constexpr GLuint kInstanceModel = 3;  // four columns: 3 to 6
constexpr GLuint kInstanceColor = 7;
constexpr GLuint kInstanceEmission = 8;

// With a buffer bound, GL takes these pointer arguments as byte offsets into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Records the layout in the bound vertex array and ties it to whatever buffer is on
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call. A divisor of 1 advances
// the attribute once per instance, 0 once per vertex.
void FloatAttribute(GLuint location, int size, std::size_t stride, std::size_t offset, GLuint divisor = 0) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), Offset(offset));
  glVertexAttribDivisor(location, divisor);
}

template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
  // Binding an element buffer changes the bound vertex array, so callers bind the array that owns
  // the indices first.
  glBindBuffer(target, buffer);
  // Orphan the old storage so the driver need not wait for the last frame.
  glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

GLuint NewBuffer() {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  return buffer;
}

GLuint NewVertexArray() {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  return vao;
}

// Canvas pixels (origin bottom left) to clip space.
Matrix4x4 PixelsToClip(int width, int height) {
  Matrix4x4 m = Matrix4x4::identity();
  // Scales to a span of 2, then shifts by −1: at width 800, x 0 goes to −1, 400 to 0 and 800 to 1.
  m(0, 0) = 2.0f / static_cast<float>(width);
  m(1, 1) = 2.0f / static_cast<float>(height);
  m(0, 3) = -1.0f;
  m(1, 3) = -1.0f;
  return m;
}

Vector3 Row(const Matrix4x4& m, int row) { return {m(row, 0), m(row, 1), m(row, 2)}; }

void SetBlending(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

// Whether the first camera paints every pixel, so the frame need not be cleared first.
bool CoversTheFrame(const FramePlan& plan) {
  if (plan.passes.empty()) return false;
  // Looking at the first pass is enough, as BuildFramePlan starts at the last camera that paints
  // the whole frame.
  const CameraPass& first = plan.passes.front();
  return PaintsTheFrame(first.clear, first.viewport, plan.width, plan.height);
}

}  // namespace

// Returns null if a program fails to build; the half-made backend then frees its GL objects on the
// way out.
std::unique_ptr<GlBackend> GlBackend::Create(OutputSource output, std::string* why) {
  std::unique_ptr<GlBackend> backend(new GlBackend(std::move(output), !epoxy_is_desktop_gl()));
  if (!backend->BuildPrograms(why)) return nullptr;
  return backend;
}

// Sets up the vertex arrays whose layout never changes; their buffers get contents only when
// something is drawn. The instance buffer has no array of its own, since each mesh's array is
// pointed into it at draw time.
GlBackend::GlBackend(OutputSource output, bool gles) : output_(std::move(output)), gles_(gles) {
  instance_buffer_ = NewBuffer();
  empty_vao_ = NewVertexArray();

  particle_vao_ = NewVertexArray();
  particle_buffer_ = NewBuffer();
  glBindVertexArray(particle_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
  // Four floats from position on: the three coordinates and the size that follows them.
  FloatAttribute(0, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, position), 1);
  FloatAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), 1);

  line_vao_ = NewVertexArray();
  line_buffer_ = NewBuffer();
  glBindVertexArray(line_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, line_buffer_);
  FloatAttribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position));
  FloatAttribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, color));

  ui_vao_ = NewVertexArray();
  ui_vertices_ = NewBuffer();
  ui_indices_ = NewBuffer();
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vertices_);
  // The index buffer binding is stored in the vertex array, so it has to happen while ui_vao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_indices_);
  FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
  FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
  FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  // Unbound so that a later element buffer binding can't alter the UI's array.
  glBindVertexArray(0);
}

GlBackend::~GlBackend() {
  for (auto& [mesh, buffers] : meshes_) {
    glDeleteVertexArrays(1, &buffers.vao);
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteBuffers(1, &buffers.indices);
  }
  const GLuint arrays[] = {empty_vao_, particle_vao_, line_vao_, ui_vao_};
  glDeleteVertexArrays(4, arrays);
  const GLuint buffers[] = {instance_buffer_, particle_buffer_, line_buffer_, ui_vertices_, ui_indices_};
  glDeleteBuffers(5, buffers);
}

// Lit and UI shaders are each built twice, with and without TEXTURED, so the plain variant needs
// no texture. Every build is attempted even after one fails, and the result is true only if all
// succeeded.
bool GlBackend::BuildPrograms(std::string* why) {
  lit_ = GlProgram::Build(gles_, "", kLitShader, why);
  lit_textured_ = GlProgram::Build(gles_, "#define TEXTURED 1\n", kLitShader, why);
  sky_ = GlProgram::Build(gles_, "", kSkyShader, why);
  particles_ = GlProgram::Build(gles_, "", kParticleShader, why);
  lines_ = GlProgram::Build(gles_, "", kLineShader, why);
  ui_textured_ = GlProgram::Build(gles_, "#define TEXTURED 1\n", kUiShader, why);
  ui_plain_ = GlProgram::Build(gles_, "", kUiShader, why);
  return lit_ && lit_textured_ && sky_ && particles_ && lines_ && ui_textured_ && ui_plain_;
}

// Uploads a mesh the first time it is drawn and returns the stored buffers from then on. The
// address is the key and the data isn't compared again, so a mesh must keep its address and
// contents once drawn.
GlBackend::MeshBuffers& GlBackend::BuffersOf(const MeshData& mesh) {
  auto [it, added] = meshes_.try_emplace(&mesh);
  MeshBuffers& b = it->second;
  if (!added) return b;
  b.vao = NewVertexArray();
  b.vertices = NewBuffer();
  b.indices = NewBuffer();
  b.index_count = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  glBindVertexArray(0);
  return b;
}

void GlBackend::Draw(const FramePlan& plan) {
  stats_ = FrameStats{};
  // Asked anew for each frame, so a resized output is picked up here.
  shown_ = output_();
  if (plan.width <= 0 || plan.height <= 0 || shown_.width <= 0 || shown_.height <= 0) return;
  scale_ = plan.render_scale;
  // A width of 1280 at scale 0.75 gives 960. The lower bound of 1 stops a tiny scale from rounding
  // to an empty target.
  const int scene_w = std::max(1, static_cast<int>(std::lround(plan.width * scale_)));
  const int scene_h = std::max(1, static_cast<int>(std::lround(plan.height * scale_)));
  // At full size without multisampling the cameras draw straight into the output.
  const bool direct = plan.msaa_samples == 0 && scene_w == shown_.width && scene_h == shown_.height;
  if (direct) glBindFramebuffer(GL_FRAMEBUFFER, shown_.framebuffer);
  else target_.Bind(scene_w, scene_h, plan.msaa_samples);
  glViewport(0, 0, scene_w, scene_h);
  // glClear obeys the scissor and the depth mask, so both are reset before the whole frame is
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  if (!CoversTheFrame(plan)) {
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glFrontFace(GL_CW);  // our triangles wind clockwise seen from outside
  glCullFace(GL_BACK);
  StageUi(plan);
  for (const CameraPass& pass : plan.passes) {
    ++stats_.passes;
    DrawPass(plan, pass);
  }
  if (!direct) target_.Present(shown_.framebuffer, shown_.width, shown_.height);

  // Screen UI is drawn at the output's own size, so the render scale doesn't affect its sharpness.
  glViewport(0, 0, shown_.width, shown_.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlending(true);
  // The matrix uses the plan's size, in which the layers are laid out, and the viewport stretches
  // that over the output.
  const Matrix4x4 to_clip = PixelsToClip(plan.width, plan.height);
  DrawUi(screen_ui_, to_clip);
  glBindVertexArray(0);
}

// Draws one camera in a fixed order: opaque meshes, sky, world canvases, transparent meshes,
// particles, lines. Only the opaque meshes write depth; everything after them is tested against it
// and blended or filled in behind.
void GlBackend::DrawPass(const FramePlan& plan, const CameraPass& pass) {
  const Rect& v = pass.viewport;
  const auto x = static_cast<GLint>(std::lround(v.x * scale_)), y = static_cast<GLint>(std::lround(v.y * scale_));
  const auto w = static_cast<GLsizei>(std::lround(v.width * scale_));
  const auto h = static_cast<GLsizei>(std::lround(v.height * scale_));
  glViewport(x, y, w, h);
  // The viewport doesn't limit glClear, the scissor does: without it this camera's clear would
  // wipe the others' parts of the frame.
  glScissor(x, y, w, h);
  ClearPass(pass);
  const Matrix4x4 view_projection = pass.projection * pass.view;

  glEnable(GL_DEPTH_TEST);
  // Equal depth has to pass, or the sky on the far plane would fail against the cleared value of
  // 1.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  SetBlending(false);
  // The uniforms set for the previous camera are out of date, so each lit program must be filled
  // again.
  lit_ready_.clear();
  staged_.clear();
  batch_offsets_.clear();
  for (const MeshBatch& batch : pass.batches) {
    // Offsets count instances and run parallel to pass.batches: batches of 3 and 5 instances start
    // at 0 and 3. Transparent batches are included, so the one upload below serves both calls of
    // DrawBatches.
    batch_offsets_.push_back(staged_.size());
    staged_.insert(staged_.end(), batch.instances.begin(), batch.instances.end());
  }
  Upload(GL_ARRAY_BUFFER, instance_buffer_, staged_);
  DrawBatches(pass, view_projection, false);

  // Blended surfaces drawn from here on must not hide one another through the depth buffer.
  glDepthMask(GL_FALSE);
  // After the opaque meshes, on the far plane: the sky's pixels are only those they left.
  if (pass.clear == CameraClearFlags::Skybox) {
    DrawSky(pass);
    // DrawSky turns culling and blending off; this line and the next SetBlending restore what the
    // following draws expect.
    glEnable(GL_CULL_FACE);
  }
  SetBlending(true);
  if (pass.draws_world_ui) {
    // Canvases can be seen from both sides.
    glDisable(GL_CULL_FACE);
    // StageUi stores one range per world layer, in the same order, so one index serves both lists.
    for (std::size_t i = 0; i < plan.world_ui.size(); ++i)
      DrawUi(world_ui_[i], view_projection * plan.world_ui[i]->canvas_to_world);
    glEnable(GL_CULL_FACE);
  }
  DrawBatches(pass, view_projection, true);
  glDisable(GL_CULL_FACE);
  DrawParticles(pass, view_projection);
  DrawLines(pass, view_projection);
  glDepthMask(GL_TRUE);
  // Left on, the scissor would cut the screen UI to the last camera's rectangle.
  glDisable(GL_SCISSOR_TEST);
}

// Switches the scissor test on and leaves it on for the rest of the pass; DrawPass turns it off at
// the end. The depth mask must be on for the depth clear to have any effect.
void GlBackend::ClearPass(const CameraPass& pass) {
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (pass.clear) {
    // Colour needs no clear here, because meshes and sky together cover each pixel of the
    // viewport.
    case CameraClearFlags::Skybox:  // the sky is drawn after the opaque meshes
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::SolidColor:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing: break;
  }
}

void GlBackend::DrawSky(const CameraPass& pass) {
  glDisable(GL_CULL_FACE);
  SetBlending(false);
  sky_->Use();
  // The rows of the view matrix are the camera's axes in world space: right, up and forward.
  sky_->Set("u_forward", Row(pass.view, 2));
  // Dividing by the projection's scale gives the half-width of the view at distance 1. At 90
  // degrees and aspect 2 the entry is 0.5, so a unit row grows to length 2.
  sky_->Set("u_right", Row(pass.view, 0) / pass.projection(0, 0));
  sky_->Set("u_up", Row(pass.view, 1) / pass.projection(1, 1));
  sky_->Set("u_top", pass.sky.top);
  sky_->Set("u_horizon", pass.sky.horizon);
  sky_->Set("u_ground", pass.sky.ground);
  // The three vertices have no attributes, but a core profile still refuses to draw without a
  // vertex array bound.
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  Count(1);
}

// Makes a lit program current and, on its first use in a pass, gives it the camera, light and fog
// values. Use must come before the early return, since a program already filled may not be the
// current one.
void GlBackend::UseLit(GlProgram& program, const CameraPass& pass, const Matrix4x4& view_projection) {
  program.Use();
  // Uniforms stay with their program: a pass gives each program its own once.
  if (std::find(lit_ready_.begin(), lit_ready_.end(), &program) != lit_ready_.end()) return;
  lit_ready_.push_back(&program);
  const SceneLighting& l = pass.lighting;
  program.Set("u_view_projection", view_projection);
  program.Set("u_eye", pass.eye);
  program.Set("u_key_direction", l.key_direction.normalized());
  program.Set("u_key_color", l.key_color);
  program.Set("u_ambient_sky", l.ambient_sky);
  program.Set("u_ambient_ground", l.ambient_ground);
  program.Set("u_point_count", static_cast<int>(l.points.size()));
  for (std::size_t i = 0; i < l.points.size(); ++i) {
    const PointLightData& p = l.points[i];
    const std::string index = "[" + std::to_string(i) + "]";
    // Position and range share one vec4; the floor keeps a range of zero from reaching the shader.
    glUniform4f(program.Uniform(("u_points" + index).c_str()), p.position.x, p.position.y, p.position.z,
                std::max(p.range, 1e-3f));
    program.Set(("u_point_colors" + index).c_str(), p.color);
  }
  const bool fog = l.fog && l.fog_end > l.fog_start;
  // Passes the start and the inverse length, so the shader needs no division: fog from 20 to 70
  // gives 1/50 = 0.02. Without fog the factor is 0.
  program.Set("u_fog", l.fog_start, fog ? 1.0f / (l.fog_end - l.fog_start) : 0.0f);
  program.Set("u_fog_color", l.fog_color);
  program.Set("u_texture", 0);
}

// Draws either the opaque or the transparent batches, skipping the rest by flag so that the index
// still matches batch_offsets_. Program and texture are remembered only within the call, because
// the sky and UI drawn between the two calls change the GL bindings.
void GlBackend::DrawBatches(const CameraPass& pass, const Matrix4x4& view_projection, bool transparent) {
  GlProgram* in_use = nullptr;
  const std::string* bound = nullptr;
  for (std::size_t i = 0; i < pass.batches.size(); ++i) {
    const MeshBatch& batch = pass.batches[i];
    if (batch.transparent != transparent || batch.instances.empty()) continue;
    GlProgram& program = batch.texture.empty() ? *lit_ : *lit_textured_;
    if (&program != in_use) {
      UseLit(program, pass, view_projection);
      in_use = &program;
    }
    program.Set("u_tiling", batch.tiling);
    // Names are compared by text, so neighbouring batches with equal patterns share one binding
    // even though each holds its own string.
    if (!batch.texture.empty() && !(bound && *bound == batch.texture)) {
      textures_.BindPattern(batch.texture);
      bound = &batch.texture;
    }
    const MeshBuffers& mesh = BuffersOf(*batch.mesh);
    glBindVertexArray(mesh.vao);
    // The mesh's array is pointed at this batch's share of the instance buffer on each draw, as
    // the same mesh may appear in several batches. An offset of 3 instances starts at 3 × 96 = 288
    // bytes.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const std::size_t base = batch_offsets_[i] * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
      FloatAttribute(kInstanceModel + column, 4, sizeof(MeshInstance), base + column * 4 * sizeof(float), 1);
    FloatAttribute(kInstanceColor, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, color), 1);
    FloatAttribute(kInstanceEmission, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, emission), 1);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    // Counts triangles over all instances: 36 indices drawn 10 times make 12 × 10 = 120.
    Count(static_cast<long long>(mesh.index_count / 3) * static_cast<long long>(batch.instances.size()));
    stats_.instances += static_cast<int>(batch.instances.size());
  }
}

void GlBackend::DrawParticles(const CameraPass& pass, const Matrix4x4& view_projection) {
  if (pass.particles.empty()) return;
  particles_->Use();
  particles_->Set("u_view_projection", view_projection);
  // The camera's right and up axes in world space let the quads be spread facing the viewer.
  particles_->Set("u_right", Row(pass.view, 0));
  particles_->Set("u_up", Row(pass.view, 1));
  glBindVertexArray(particle_vao_);
  // Refilling keeps the buffer's name, so the layout recorded in the constructor still holds.
  Upload(GL_ARRAY_BUFFER, particle_buffer_, pass.particles);
  // Four strip vertices per particle form two triangles, hence the doubled count below.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.particles.size()));
  Count(2 * static_cast<long long>(pass.particles.size()));
}

void GlBackend::DrawLines(const CameraPass& pass, const Matrix4x4& view_projection) {
  if (pass.lines.empty()) return;
  lines_->Use();
  lines_->Set("u_view_projection", view_projection);
  glBindVertexArray(line_vao_);
  Upload(GL_ARRAY_BUFFER, line_buffer_, pass.lines);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(pass.lines.size()));
  // Lines add no triangles to the count.
  Count(0);
}

// Puts all UI layers of the frame into one vertex and one index buffer, uploaded once however many
// passes draw from them. Each world layer keeps its own range, as each needs its own matrix; the
// screen layers share one.
void GlBackend::StageUi(const FramePlan& plan) {
  ui_.Clear();
  world_ui_.clear();
  for (const UiLayer* layer : plan.world_ui) world_ui_.push_back(ui_.Append({layer}));
  screen_ui_ = ui_.Append(plan.screen_ui);
  if (ui_.commands.empty()) return;
  // Has to be bound before the index upload, which would otherwise attach the buffer to another
  // vertex array.
  glBindVertexArray(ui_vao_);
  Upload(GL_ARRAY_BUFFER, ui_vertices_, ui_.vertices);
  Upload(GL_ELEMENT_ARRAY_BUFFER, ui_indices_, ui_.indices);
}

void GlBackend::DrawUi(UiRange range, const Matrix4x4& matrix) {
  if (range.begin == range.end) return;
  glBindVertexArray(ui_vao_);
  const GlProgram* in_use = nullptr;
  // White commands use the plain program and bind nothing, so starting from white makes the first
  // textured command bind its texture.
  TextureId bound = kWhiteTexture;
  for (std::size_t i = range.begin; i < range.end; ++i) {
    const UiDrawCommand& command = ui_.commands[i];
    GlProgram& program = command.texture == kWhiteTexture ? *ui_plain_ : *ui_textured_;
    if (&program != in_use) {
      program.Use();
      // Uniforms belong to a program, so the matrix is set again at each switch.
      program.Set("u_matrix", matrix);
      if (&program == ui_textured_.get()) program.Set("u_texture", 0);
      in_use = &program;
    }
    if (&program == ui_textured_.get() && command.texture != bound) {
      textures_.Bind(command.texture);
      bound = command.texture;
    }
    // Offsets are in bytes: first index 6 with 4-byte indices starts at 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.index_count), GL_UNSIGNED_INT,
                   Offset(command.first_index * sizeof(std::uint32_t)));
    Count(command.index_count / 3);
  }
}

// Copies the last drawn output into top-down RGBA rows. It reads from the framebuffer Draw was
// given, so the picture must still be there when this is called.
bool GlBackend::ReadFrame(CapturedFrame& frame, std::string* why) {
  if (shown_.width <= 0 || shown_.height <= 0) {
    if (why) *why = "no frame has been drawn yet";
    return false;
  }
  frame.width = shown_.width;
  frame.height = shown_.height;
  std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(frame.width) * frame.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_.framebuffer);
  // The default framebuffer is read from its back buffer, so the call belongs before the buffers
  // are swapped.
  glReadBuffer(shown_.framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  // GL reads from the bottom row up; pictures are stored from the top.
  const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
  frame.rgba.resize(bottom_up.size());
  for (int y = 0; y < frame.height; ++y) {
    // In a picture of 3 rows, target row 0 takes GL's row 2 and row 2 takes row 0.
    std::copy_n(&bottom_up[static_cast<std::size_t>(frame.height - 1 - y) * row], row, &frame.rgba[y * row]);
  }
  // Blending may leave partial alpha in the output, which would make the saved picture
  // see-through.
  for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;  // as shown: opaque
  return true;
}

}  // namespace engine
