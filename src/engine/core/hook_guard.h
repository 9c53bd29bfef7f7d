#pragma once
// Nothing throws across a frame: a hook or callback that throws is reported
// in the log and the frame goes on.
#include <exception>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace engine {

template <class Fn>
void GuardedCall(std::string_view what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("Exception in " + std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Error("Exception in " + std::string(what));
  }
}

}  // namespace engine
