/*
 * Opens a windowless OpenGL 3.3 core context through EGL and gives it a framebuffer with colour
 * and depth storage. Open stores each handle in the object as soon as it exists, so an early
 * return lets the destructor release whatever was made so far. The framebuffer can only be built
 * once the context is current, which fixes the order of the steps.
 */
#include "engine/render/offscreen_context.h"

#include <cstdio>

#include <epoxy/egl.h>

namespace engine {

namespace {

// Tries the surfaceless platform first and falls back to the default display if the extension is
// absent or initialisation fails. The returned display is already initialised; EGL_NO_DISPLAY
// means both routes failed.
EGLDisplay OpenDisplay() {
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  return EGL_NO_DISPLAY;
}

// eglGetError reports the calling thread's latest EGL call and resets the code, so this must run
// straight after the failing call. Code 0x3003 would end the text with "(EGL error 0x3003)".
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Open(int width, int height, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = "no offscreen GL context: " + reason;
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("the size must be positive");
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
  ctx->width_ = width;
  ctx->height_ = height;
  EGLDisplay display = OpenDisplay();
  if (display == EGL_NO_DISPLAY) return fail(EglError("no EGL display"));
  ctx->display_ = display;
  // EGL's default API is OpenGL ES; desktop OpenGL must be bound before the context is created.
  if (!eglBindAPI(EGL_OPENGL_API)) return fail(EglError("EGL offers no desktop OpenGL"));
  const EGLint config_wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // Finding no config is not fatal here: context creation is still tried with a null one, and the
  // pbuffer step below is then skipped.
  if (!eglChooseConfig(display, config_wanted, &config, 1, &configs) || configs == 0) config = nullptr;
  const EGLint context_wanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_wanted);
  if (context == EGL_NO_CONTEXT) return fail(EglError("no OpenGL 3.3 core context"));
  ctx->context_ = context;
  // Surfaceless where the driver allows it; else a tiny pbuffer to be current on.
  if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") && config) {
    const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // One pixel is enough, because drawing goes to the framebuffer object and not to this surface.
    ctx->surface_ = eglCreatePbufferSurface(display, config, pbuffer);
  }
  if (!eglMakeCurrent(display, ctx->surface_, ctx->surface_, context))
    return fail(EglError("the context cannot be made current"));
  if (!ctx->CreateFramebuffer(why)) return nullptr;
  return ctx;
}

// Needs the context current and the size set. It leaves the new framebuffer bound, and on failure
// the GL names stay in the members for the destructor to delete.
bool OffscreenContext::CreateFramebuffer(std::string* why) {
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  if (why) *why = "no offscreen GL context: the framebuffer is incomplete";
  return false;
}

void OffscreenContext::MakeCurrent() {
  eglMakeCurrent(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_),
                 static_cast<EGLSurface>(surface_), static_cast<EGLContext>(context_));
}

OffscreenContext::~OffscreenContext() {
  if (!display_) return;
  auto display = static_cast<EGLDisplay>(display_);
  // GL names belong to their context, so it is made current before they are deleted; names still
  // zero are ignored by GL. It is then released, since EGL puts off destroying a context that is
  // current. Afterwards the calling thread has no current context.
  if (context_) {
    MakeCurrent();
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
  }
  if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
  // The display stays initialised: other contexts of the run may share it.
}

}  // namespace engine
