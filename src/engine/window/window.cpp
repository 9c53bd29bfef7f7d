/*
 * Opens and runs the SDL window. Open tries each context request in turn and returns a window only
 * once a context exists; from then on PollEvents, setFullscreen and Open itself go through
 * UpdateScreen to publish the drawable size. The Window object owns the SDL window, the GL context
 * and one hold on the video subsystem, and its destructor gives them back in reverse order.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include "engine/window/screen.h"
#include "engine/window/window_events.h"
#include "platform/log.h"

namespace engine {

namespace {

struct ContextRequest {
  int profile;
  int major;
  int minor;
};
// Desktop first; GLES 3.0 runs the same shaders where only it is offered.
constexpr ContextRequest kRequests[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                        {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};

// Must run before the window is created, because SDL picks the window's pixel format from these
// attributes.
void SetContextAttributes(const ContextRequest& request) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Drivers that show nothing: taken only when asked for by SDL_VIDEODRIVER.
bool IsInvisibleDriver(const char* driver) {
  const std::string name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

bool IsCloseEvent(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("no display for a window: ") + SDL_GetError();
    return nullptr;
  }
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !SDL_getenv("SDL_VIDEODRIVER")) {
    // No Window object exists yet whose destructor would balance the init above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (why) *why = "no display for a window (set DISPLAY, or run under xvfb-run)";
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot be used. From here on the destructor
  // undoes the init on every return.
  std::unique_ptr<Window> window(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string failures;
  for (const ContextRequest& request : kRequests) {
    SetContextAttributes(request);
    // The window is made anew for each request, since the attributes apply at creation.
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) {
      window->gles_ = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
      break;
    }
    // The error is read before the window is destroyed, as a later SDL call may replace it.
    failures += (failures.empty() ? "" : "; ") + std::string(SDL_GetError());
    if (window->window_) SDL_DestroyWindow(window->window_);
    // Cleared so that neither the next check nor the destructor uses the destroyed window.
    window->window_ = nullptr;
  }
  if (!window->context_) {
    if (why) *why = "no OpenGL 3.3 or GLES 3.0 context: " + failures;
    return nullptr;  // the destructor quits the video subsystem
  }
  window->fullscreen_ = options.fullscreen;
  // Needs a current context, which SDL_GL_CreateContext has just made.
  window->setVsync(options.vsync);
  // The game is played, not idled over: keep the screen awake while it runs.
  SDL_DisableScreenSaver();
  window->UpdateScreen();
  return window;
}

Window::~Window() {
  // The context goes before the window it was created for.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_EnableScreenSaver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (IsCloseEvent(event)) close_requested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      UpdateScreen();
    // Key repeats are ignored, so holding F11 toggles once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
      setFullscreen(!fullscreen_);
    // Listeners come last, so on a resize they already find the new size in Screen().
    DispatchWindowEvent(event);
  }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool fullscreen) {
  // On failure the flag keeps its old value, so fullscreen() goes on telling the mode the window
  // is really in.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Full screen could not be changed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
  UpdateScreen();
}

void Window::setVsync(bool vsync) {
  if (!vsync) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  // An interval of -1 asks for adaptive vsync; SDL returns non-zero where that is not supported,
  // and 1 is plain vsync.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::UpdateScreen() {
  int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  SDL_GL_GetDrawableSize(window_, &pixels_w, &pixels_h);
  if (pixels_w <= 0 || pixels_h <= 0) return;  // minimised: keep the last size
  // A drawable 2560 pixels wide in a window of 1280 points gives 2; a width of zero points falls
  // back to 1 instead of dividing by zero.
  const float scale = points_w > 0 ? static_cast<float>(pixels_w) / static_cast<float>(points_w) : 1.0f;
  SetScreen(ScreenInfo{pixels_w, pixels_h, scale});
}

}  // namespace engine
