#include "engine/runtime/run_loop.h"

#include <emscripten.h>

#include "engine/runtime/application_state.h"

namespace engine {

namespace {

struct BrowserLoop {
  Session* session = nullptr;
  double last_seconds = 0.0;
  int paced_at = 0;  // the frame rate the browser's timing was last set for
};

// A lower frame rate than the display's comes from timeouts; otherwise every
// animation frame is a frame.
void PaceTo(BrowserLoop& loop, int target) {
  const int wanted = target > 0 && target < kAsFastAsTheDisplay ? target : 0;
  if (wanted == loop.paced_at) return;
  loop.paced_at = wanted;
  if (wanted > 0) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / wanted);
  else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void BrowserFrame(void* arg) {
  BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
  Session& session = *loop.session;
  if (session.ShouldEnd()) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (typeof window != "undefined" && window.salvoPage) window.salvoPage.ended(); });
    return;
  }
  const double now = emscripten_get_now() / 1000.0;
  const double step = 1.0 / session.options().fps;
  const double delta = session.world().clock().frame() == 0 ? step : now - loop.last_seconds;
  loop.last_seconds = now;
  session.Frame(delta);
  PaceTo(loop, AppState().target_frame_rate);
}

}  // namespace

// Headless (tests and bots under node): fixed steps as natively, with no
// wall-clock pacing. In a page: the browser calls each frame; the session
// lives on the heap for as long as the page does.
void RunLoop(Session& session) {
  if (session.options().headless) {
    while (!session.ShouldEnd()) session.Frame(1.0 / session.options().fps);
    return;
  }
  static BrowserLoop loop;
  loop.session = &session;
  emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, true);
}

}  // namespace engine
