/*
 * Answers the game's static application, screen sleep and quality calls. Most of them read or
 * write one shared state record held by the current services, which the run loop can consult;
 * quality calls go to the render settings instead. Opening an address passes a check, then the
 * trace, and only then reaches the browser.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/trace.h"
#include "engine/base/services.h"
#include "engine/render/quality.h"
#include "platform/log.h"

#include "engine/runtime/application_state.h"
#include "engine/runtime/host_services.h"

namespace engine {

ApplicationState& AppState() { return Services::Current().Get<ApplicationState>(); }

bool IsOpenableUrl(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  // The cast matters where char is signed: bytes of 0x80 and up would otherwise count as negative
  // and be refused as control characters.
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
// Negative caps become 0, which frame pacing takes as no cap.
void Application::setFrameCap(int framesPerSecond) { engine::AppState().frame_cap = std::max(0, framesPerSecond); }
void Application::Quit() { engine::AppState().quit_requested = true; }

bool Application::OpenURL(std::string_view url) {
  const std::string address(url);
  if (!engine::IsOpenableUrl(address)) {
    Log::Error("Refused to open '" + address + "': only http and https addresses are opened");
    return false;
  }
  engine::trace::Emit("url", {{"url", address}});
  // Headless runs report success after the trace line, so callers behave as if the page had
  // opened.
  if (engine::AppState().headless) return true;
  return engine::OpenInBrowser(address);
}

int Screen::sleepTimeout() { return engine::AppState().sleep_timeout; }
void Screen::setSleepTimeout(int timeout) {
  engine::AppState().sleep_timeout = timeout;
  // Any value other than NeverSleep releases the screen again.
  engine::KeepScreenAwake(timeout == Screen::NeverSleep);
}

int QualitySettings::GetQualityLevel() { return engine::QualityLevelIndex(); }
void QualitySettings::SetQualityLevel(int index) { engine::SetQualityLevel(index); }
int QualitySettings::levelCount() { return static_cast<int>(engine::QualityLevels().size()); }
std::string QualitySettings::levelName(int index) {
  const auto& levels = engine::QualityLevels();
  return index >= 0 && index < levelCount() ? levels[static_cast<std::size_t>(index)].name : std::string();
}
