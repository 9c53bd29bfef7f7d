/*
 * Lists, reads and checks JSON files, reporting faults as a ContentError under the shown name
 * instead of the path on disk.
 */
#include "engine/core/content/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/content_error.h"
#include "engine/base/json_text.h"

namespace engine {

std::vector<FolderFile> JsonFilesIn(const std::filesystem::path& folder, const std::string& shown_folder) {
  std::vector<FolderFile> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(FolderFile{entry.path(), "", ""});
  }
  // Directory iteration has no set order; sorting gives the same list on each run.
  std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) { return a.path < b.path; });
  for (FolderFile& file : files) {
    // Only the last extension is cut and separators become forward slashes, so the same file has
    // the same name on Windows and elsewhere.
    file.name = std::filesystem::relative(file.path, folder).replace_extension().generic_string();
    file.shown_name = shown_folder + "/" + file.name + ".json";
  }
  return files;
}

nlohmann::json LoadJsonFile(const std::filesystem::path& path, const std::string& shown_name) {
  // Binary mode keeps the bytes as stored, with no translation of line endings.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(shown_name, "", "cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  ParsedJson parsed = ParseJson(text);
  if (!parsed) {
    // Without an offset the place stays empty and the message names just the file and the fault.
    const std::string place = parsed.offset ? LineAndColumn(text, *parsed.offset) : "";
    throw ContentError(shown_name, place, "not valid JSON (" + parsed.fault + ")");
  }
  return std::move(parsed.value);
}

void RequireKnownKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
                      const std::string& file, const std::string& place) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const bool known = std::any_of(allowed.begin(), allowed.end(),
                                   [&](const char* key) { return it.key() == key; });
    // Stops at the first unknown key, so a file with several shows them one at a time.
    if (!known) throw ContentError(file, place, "unknown key '" + it.key() + "'");
  }
}

}  // namespace engine
