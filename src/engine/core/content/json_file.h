#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a JSON file; a missing file, a syntax error or nesting past
// kMaxJsonNesting is a ContentError that names the file, and the line and
// column of the fault.
nlohmann::json LoadJsonFile(const std::filesystem::path& path, const std::string& shown_name);

// Fails with a ContentError when `object` has a key outside `allowed`.
void RequireKnownKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
                      const std::string& file, const std::string& place);

}  // namespace engine
