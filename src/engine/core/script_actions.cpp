/*
 * Keeps input actions by key in one process-wide map and reports script lines that were skipped.
 */
#include "engine/core/script_actions.h"

#include <map>

#include "engine/base/trace.h"
#include "platform/log.h"

namespace engine {

namespace {
std::map<std::string, InputAction>& Actions() {
  static std::map<std::string, InputAction> actions;
  return actions;
}
}  // namespace

// Registering a key again replaces its action. Pointers from FindInputAction stay valid when other
// keys are added, as std::map doesn't move its nodes.
void RegisterInputAction(const std::string& key, InputAction action) { Actions()[key] = std::move(action); }

const InputAction* FindInputAction(const std::string& key) {
  auto it = Actions().find(key);
  return it == Actions().end() ? nullptr : &it->second;
}

void ReportSkippedLine(int line, const std::string& why) {
  Log::Warning("Input line " + std::to_string(line) + " skipped: " + why);
  trace::Emit("input", {{"line", line}, {"skipped", why}});
}

}  // namespace engine
