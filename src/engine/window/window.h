#pragma once
// The game's window: SDL2 video with an OpenGL context (3.3 core, or GLES 3.0
// where desktop GL is missing), HiDPI aware, F11 for desktop full screen. It
// keeps engine::Screen() current and hands every event to the listeners.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Salvo";
  int width = 1280;  // logical points; the drawable may hold more pixels
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Null, with the reason in `why`, when there is no display or no GL context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pumps SDL: every event goes to DispatchWindowEvent; resizes update the
  // screen, F11 toggles full screen, closing the window asks the run to end.
  void PollEvents();
  void Swap();

  bool closeRequested() const { return close_requested_; }
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool fullscreen);
  // Adaptive vsync where the driver has it, else plain vsync; off when false.
  void setVsync(bool vsync);
  // True when the context is GLES rather than desktop GL.
  bool gles() const { return gles_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void UpdateScreen();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool close_requested_ = false;
  bool fullscreen_ = false;
  bool gles_ = false;
};

}  // namespace engine
