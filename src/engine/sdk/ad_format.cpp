/*
 * Gives each ad format its fixed lowercase trace name; a value outside the enum's five reads as
 * "interstitial".
 */
#include "engine/sdk/ad_format.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "mrec";
  }
  return "interstitial";
}

}  // namespace engine
