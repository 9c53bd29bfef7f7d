#pragma once
// Actions an input script (--input FILE) may name: each line is
// {"at": seconds, "<action>": value, ...the action's own options}. Facilities
// register the actions they understand; the runtime's script reader refuses a
// line that names none of them, or more than one.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// `line` is the whole line (the action's key and its options); `number` its
// place in the file.
using InputAction = std::function<void(const nlohmann::json& line, int number)>;
void RegisterInputAction(const std::string& key, InputAction action);
const InputAction* FindInputAction(const std::string& key);

// Reports a line that names nothing that exists, as a trace line, and logs it.
void ReportSkippedLine(int line, const std::string& why);

}  // namespace engine
