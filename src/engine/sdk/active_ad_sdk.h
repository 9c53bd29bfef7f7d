#pragma once
#include "platform/ads.h"

namespace engine {

// The implementation AdSdk::Get() answers, installed by the runtime. Without
// one it answers an idle simulated network that is never advanced: requests
// are accepted and never answered.
void SetActiveAdSdk(AdSdk* sdk);
// Uninstalls `sdk` if it is the active one (an implementation going away).
void UninstallAdSdk(const AdSdk* sdk);

}  // namespace engine
