#include <ifaddrs.h>
#include <net/if.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/runtime/application_state.h"

namespace engine {

ApplicationState& AppState() {
  static ApplicationState state;
  return state;
}

NetworkReachability ProbeReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability found = NetworkReachability::NotReachable;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const std::string name = a->ifa_name;
    // Mobile broadband modems show up as wwan devices; anything else is a local network.
    const bool cellular = name.rfind("wwan", 0) == 0 ||
                          std::filesystem::exists("/sys/class/net/" + name + "/device/wwan");
    found = cellular ? NetworkReachability::ReachableViaCarrierDataNetwork
                     : NetworkReachability::ReachableViaLocalAreaNetwork;
    break;
  }
  freeifaddrs(list);
  return found;
}

}  // namespace engine

NetworkReachability Application::internetReachability() {
  if (engine::AppState().offline) return NetworkReachability::NotReachable;
  return engine::ProbeReachability();
}

int Application::targetFrameRate() { return engine::AppState().target_frame_rate; }
void Application::setTargetFrameRate(int framesPerSecond) {
  engine::AppState().target_frame_rate = framesPerSecond;
}
void Application::Quit() { engine::AppState().quit_requested = true; }

int Screen::sleepTimeout() { return engine::AppState().sleep_timeout; }
void Screen::setSleepTimeout(int timeout) { engine::AppState().sleep_timeout = timeout; }
