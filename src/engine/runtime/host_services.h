#pragma once
// What the application services ask of the machine they run on. The desktop
// answers in host_services.cpp, the browser in host_services_web.cpp.
#include <string>

#include "platform/application.h"

namespace engine {

// The kind of network the device reaches, if any.
NetworkReachability ProbeReachability();

// Hands an address (already checked by IsOpenableUrl) to the user's browser;
// false, with the reason logged, when there is none to hand it to.
bool OpenInBrowser(const std::string& address);

// The screen-sleep setting asks the display to stay on (or not).
void KeepScreenAwake(bool awake);

}  // namespace engine
