#pragma once
// The process-wide store that Prefs forwards to. The runtime opens one at
// start and activates it; it lives until replaced or the process ends.
// Game thread only, like everything that reaches the store.
#include <memory>

#include "engine/store/progress_store.h"

namespace engine {

// Replaces the active store (null deactivates) and drops the stand-in below.
void ActivateStore(std::unique_ptr<ProgressStore> store);
// Null when none is active.
ProgressStore* ActiveStore();

// The store Prefs uses: the active one, else an in-memory stand-in that starts
// empty and lasts until the next activation.
ProgressStore& PrefsStore();

}  // namespace engine
