#include "engine/runtime/run_loop.h"

#include <chrono>
#include <thread>

#include "engine/runtime/application_state.h"
#include "engine/runtime/frame_pacing.h"

namespace engine {

// A recording's replay: the recorded frame lengths.
// Headless: fixed steps, paced to the wall clock only with --realtime.
// Windowed: the measured frame time, the swap waiting for the display (vsync)
// unless the game's request or the player's cap asks for fewer frames.
void RunLoop(Session& session) {
  const RunOptions& options = session.options();
  const double step = 1.0 / options.fps;
  auto last = std::chrono::steady_clock::now();
  auto next_frame = last;
  while (!session.ShouldEnd()) {
    double delta = step;
    if (const auto recorded = session.NextRecordedStep()) {
      delta = *recorded;
    } else if (!options.headless) {
      const auto now = std::chrono::steady_clock::now();
      delta = session.world().clock().frame() == 0 ? step : std::chrono::duration<double>(now - last).count();
      last = now;
    }
    session.Frame(delta);
    const double pace = FramePace({.headless = options.headless, .realtime = options.realtime, .step = step,
                                   .target_frame_rate = AppState().target_frame_rate,
                                   .frame_cap = AppState().frame_cap});
    if (pace <= 0.0) continue;
    next_frame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(pace));
    // After a stall, pace again from now rather than rushing to catch up.
    const auto now = std::chrono::steady_clock::now();
    if (next_frame < now - std::chrono::milliseconds(100)) next_frame = now;
    std::this_thread::sleep_until(next_frame);
  }
}

}  // namespace engine
