#pragma once
#include "platform/ads.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

// The name the trace uses: "interstitial", "rewarded", "appopen", "banner", "mrec".
const char* AdFormatName(AdFormat format);

}  // namespace engine
