#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON file of a content folder: its name there without ".json"
// ("soldiers/rifle") and the name faults show ("templates/soldiers/rifle.json").
struct FolderFile {
  std::filesystem::path path;
  std::string name;
  std::string shown_name;
};
// Every .json file under `folder`, in name order (none when there is no
// folder); `shown_folder` ("templates") starts the names faults show.
std::vector<FolderFile> JsonFilesIn(const std::filesystem::path& folder, const std::string& shown_folder);

// Reads a JSON file; a missing file, a syntax error or nesting past
// kMaxJsonNesting is a ContentError that names the file, and the line and
// column of the fault.
nlohmann::json LoadJsonFile(const std::filesystem::path& path, const std::string& shown_name);

// Fails with a ContentError when `object` has a key outside `allowed`.
void RequireKnownKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
                      const std::string& file, const std::string& place);

}  // namespace engine
