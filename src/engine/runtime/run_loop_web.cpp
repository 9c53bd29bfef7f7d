#include "engine/runtime/run_loop.h"

#include <emscripten.h>

#include "engine/runtime/application_state.h"
#include "engine/runtime/frame_pacing.h"

namespace engine {

namespace {

struct BrowserLoop {
  Session* session = nullptr;
  double last_seconds = 0.0;
  int paced_ms = 0;  // the frame length the browser's timing was last set for
};

// A slower pace than the display's (the game's request or the player's cap)
// comes from timeouts; otherwise every animation frame is a frame.
void PaceTo(BrowserLoop& loop) {
  const double pace = FramePace({.target_frame_rate = AppState().target_frame_rate,
                                 .frame_cap = AppState().frame_cap});
  const int wanted_ms = pace > 0.0 ? static_cast<int>(pace * 1000.0) : 0;
  if (wanted_ms == loop.paced_ms) return;
  loop.paced_ms = wanted_ms;
  if (wanted_ms > 0) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, wanted_ms);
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
  PaceTo(loop);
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
