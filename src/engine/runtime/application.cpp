#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/trace.h"
#include "engine/base/services.h"
#include "engine/render/quality.h"
#include "platform/log.h"

#include "engine/runtime/application_state.h"

extern char** environ;

namespace engine {

ApplicationState& AppState() { return Services::Current().Get<ApplicationState>(); }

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

bool IsOpenableUrl(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  const bool control = std::any_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  return !control && (starts("http://") || starts("https://"));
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
int Application::frameCap() { return engine::AppState().frame_cap; }
void Application::setFrameCap(int framesPerSecond) { engine::AppState().frame_cap = std::max(0, framesPerSecond); }
void Application::Quit() { engine::AppState().quit_requested = true; }

bool Application::OpenURL(std::string_view url) {
  const std::string address(url);
  if (!engine::IsOpenableUrl(address)) {
    Log::Error("Refused to open '" + address + "': only http and https addresses are opened");
    return false;
  }
  engine::trace::Emit("url", {{"url", address}});
  if (engine::AppState().headless) return true;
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

int Screen::sleepTimeout() { return engine::AppState().sleep_timeout; }
void Screen::setSleepTimeout(int timeout) { engine::AppState().sleep_timeout = timeout; }

int QualitySettings::GetQualityLevel() { return engine::QualityLevelIndex(); }
void QualitySettings::SetQualityLevel(int index) { engine::SetQualityLevel(index); }
int QualitySettings::levelCount() { return static_cast<int>(engine::QualityLevels().size()); }
std::string QualitySettings::levelName(int index) {
  const auto& levels = engine::QualityLevels();
  return index >= 0 && index < levelCount() ? levels[static_cast<std::size_t>(index)].name : std::string();
}
