/*
 * Turns an ordered list of folders into the paths of the four faces. Each face is looked up on its
 * own and the first match wins, so the order built by StandardFontFolders decides between
 * duplicate copies and puts the walks of the broad system trees last.
 */
#include "engine/ui/font_files.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The direct check spares a walk. A folder that does not exist only sets the error code, which
// skips the loop and gives an empty path.
fs::path FindIn(const fs::path& folder, std::string_view file) {
  std::error_code error;
  if (fs::is_regular_file(folder / file, error)) return folder / file;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().filename() == file && it->is_regular_file(error)) return it->path();
  }
  return {};
}

fs::path Find(const std::vector<fs::path>& folders, std::string_view file) {
  for (const fs::path& folder : folders) {
    if (fs::path found = FindIn(folder, file); !found.empty()) return found;
  }
  return {};
}

}  // namespace

std::vector<fs::path> StandardFontFolders() {
  std::vector<fs::path> folders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                   "/usr/share/fonts/TTF"};
  // An unset or empty variable adds nothing; an empty one would otherwise turn into the relative
  // path "fonts".
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.emplace_back(fs::path(data) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(fs::path(home) / ".local/share/fonts");
    folders.emplace_back(fs::path(home) / ".fonts");
  }
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  return folders;
}

FontFiles FindFontFiles(const std::vector<fs::path>& folders) {
  return {Find(folders, "DejaVuSans.ttf"), Find(folders, "DejaVuSans-Bold.ttf"),
          Find(folders, "DejaVuSans-Oblique.ttf"), Find(folders, "DejaVuSans-BoldOblique.ttf")};
}

}  // namespace engine
