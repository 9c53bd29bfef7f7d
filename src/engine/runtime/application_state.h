#pragma once
// What the application services answer, set up by the runtime.
#include <string>

#include "platform/application.h"

namespace engine {

struct ApplicationState {
  bool offline = false;
  bool headless = false;  // URLs are reported, not opened
  int target_frame_rate = -1;
  int frame_cap = 0;
  int sleep_timeout = Screen::SystemSetting;
  bool quit_requested = false;
};

ApplicationState& AppState();

// Only http:// and https:// addresses (any case) with something after them.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
