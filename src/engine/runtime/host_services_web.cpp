#include "engine/runtime/host_services.h"

#include <emscripten.h>

#include "platform/log.h"

namespace engine {

// The browser tells only whether it is online, not over what: a phone's
// browser may be on either, and a local network is the likelier answer.
NetworkReachability ProbeReachability() {
  const bool online = EM_ASM_INT({ return typeof navigator == "undefined" || navigator.onLine ? 1 : 0; });
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool OpenInBrowser(const std::string& address) {
  // A new tab with no link back to this page. With "noopener" the browser
  // never says whether a pop-up blocker stopped it, so handing it over is all.
  const bool opened = EM_ASM_INT({
    if (typeof window == "undefined") return 0;
    window.open(UTF8ToString($0), "_blank", "noopener");
    return 1;
  }, address.c_str());
  if (!opened) Log::Error("Cannot open '" + address + "': not in a browser page");
  return opened;
}

// The page keeps a screen wake lock while asked, where the browser has the API.
void KeepScreenAwake(bool awake) {
  EM_ASM({
    if (typeof window != "undefined" && window.salvoPage) window.salvoPage.keepAwake(!!$0);
  }, awake);
}

}  // namespace engine
