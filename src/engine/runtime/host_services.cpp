#include "engine/runtime/host_services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace engine {

// The first non-loopback network interface that is up.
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


bool OpenInBrowser(const std::string& address) {
  // Straight to the opener, no shell: the address cannot become a command.
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Error("Cannot open '" + address + "': no desktop opener (xdg-open)");
    return false;
  }
  // The opener detaches by itself; reap it in the background so it leaves no zombie.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

// The window already keeps the desktop's screen saver off while the game runs.
void KeepScreenAwake(bool) {}

}  // namespace engine
