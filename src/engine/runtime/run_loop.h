#pragma once
// The program's frame loop around a session: natively a loop of its own
// (run_loop.cpp); in a browser page the page's animation frames drive it
// (run_loop_web.cpp), and the call returns to the browser at once.
#include "engine/runtime/session.h"

namespace engine {

// Runs frames until the session should end.
void RunLoop(Session& session);

}  // namespace engine
