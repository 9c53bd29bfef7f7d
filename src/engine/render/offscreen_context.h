#pragma once
// A GL context with no window, for headless screenshots and tests: EGL on
// Mesa's surfaceless platform (or a pbuffer on the default display), drawing
// into a framebuffer object of the requested size.
#include <memory>
#include <string>

#include "engine/render/gl_backend.h"

namespace engine {

class OffscreenContext {
 public:
  // Null, with a one-line reason in `why`, when no context can be had.
  static std::unique_ptr<OffscreenContext> Open(int width, int height, std::string* why);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  void MakeCurrent();
  // Where a GL back-end sends its finished frames.
  GlOutput output() const { return {framebuffer_, width_, height_}; }

 private:
  OffscreenContext() = default;
  bool CreateFramebuffer(std::string* why);

  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace engine
