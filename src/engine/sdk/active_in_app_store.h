#pragma once
#include "platform/purchases.h"

namespace engine {

// The implementation InAppStore::Get() answers, installed by the runtime.
// Without one it answers an idle simulated store that is never advanced:
// purchases are accepted and never answered.
void SetActiveInAppStore(InAppStore* store);
// Uninstalls `store` if it is the active one (an implementation going away).
void UninstallInAppStore(const InAppStore* store);

}  // namespace engine
