/*
 * Keeps an offscreen framebuffer for the scene and copies its colour to an output. Bind comes
 * first and leaves scene_ bound for drawing; Present then blits the result, by way of resolve_
 * when the scene is multisampled, and leaves the output framebuffer bound, so later draws land on
 * top of the copied scene. Depth is not copied.
 */
#include "engine/render/gl_targets.h"

#include <algorithm>

namespace engine {

namespace {
GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return buffer;
}
}  // namespace

GlSceneTarget::~GlSceneTarget() { Release(); }

// GL ignores id 0 in the delete calls, so this also works before the first Bind. Zeroing the ids
// afterwards keeps a second call from deleting them again, and a zero resolve_ tells Present that
// there is nothing to resolve.
void GlSceneTarget::Release() {
  glDeleteFramebuffers(1, &scene_);
  glDeleteFramebuffers(1, &resolve_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolve_color_);
  scene_ = resolve_ = color_ = depth_ = resolve_color_ = 0;
}

void GlSceneTarget::Bind(int width, int height, int samples) {
  if (width != width_ || height != height_ || samples != samples_) {
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    width_ = width;
    height_ = height;
    samples_ = samples;
    color_ = Renderbuffer(GL_RGBA8, width, height, samples);
    depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
    glGenFramebuffers(1, &scene_);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A multisampled buffer cannot be stretched by a blit, so a single-sampled twin of the same
    // size is made for that step. It has no depth, as only colour passes through it.
    if (samples > 0) {
      resolve_color_ = Renderbuffer(GL_RGBA8, width, height, 0);
      glGenFramebuffers(1, &resolve_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolve_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scene_);
}

void GlSceneTarget::Present(GLuint framebuffer, int width, int height) {
  GLuint source = scene_;
  if (resolve_) {
    // Multisampled buffers resolve only between equal sizes.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolve_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const bool same_size = width == width_ && height == height_;
  // Nearest copies pixels exactly when the sizes agree; linear smooths the stretch otherwise, such
  // as 960x540 onto 1920x1080.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, same_size ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace engine
