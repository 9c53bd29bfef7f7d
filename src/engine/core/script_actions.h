#pragma once
// Actions an input script (--input FILE) may name: each line is
// {"at": seconds, "<action>": value}. Facilities register the actions they
// understand; the runtime's script reader refuses a line naming another.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// `value` is what the line holds under the action's key; `line` its number.
using InputAction = std::function<void(const nlohmann::json& value, int line)>;
void RegisterInputAction(const std::string& key, InputAction action);
const InputAction* FindInputAction(const std::string& key);

// Reports a line that names nothing that exists, as a trace line, and logs it.
void ReportSkippedLine(int line, const std::string& why);

}  // namespace engine
