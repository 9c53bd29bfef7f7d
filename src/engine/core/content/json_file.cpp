#include "engine/core/content/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/content_error.h"

namespace engine {

namespace {
std::string LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
// The library's description without its own id and position prefix.
std::string Description(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
  if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
  return what;
}
}  // namespace

nlohmann::json LoadJsonFile(const std::filesystem::path& path, const std::string& shown_name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(shown_name, "", "cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(shown_name, LineAndColumn(text, e.byte), "not valid JSON (" + Description(e) + ")");
  } catch (const nlohmann::json::exception& e) {
    // For example a number beyond the range of a double.
    throw ContentError(shown_name, "", "not valid JSON (" + Description(e) + ")");
  }
}

void RequireKnownKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
                      const std::string& file, const std::string& place) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const bool known = std::any_of(allowed.begin(), allowed.end(),
                                   [&](const char* key) { return it.key() == key; });
    if (!known) throw ContentError(file, place, "unknown key '" + it.key() + "'");
  }
}

}  // namespace engine
