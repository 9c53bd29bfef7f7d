#pragma once
// Where DejaVu Sans is on this machine (Debian's fonts-dejavu puts it in
// /usr/share/fonts/truetype/dejavu): the user's and the system's font
// folders are searched, the well-known ones first.
#include <filesystem>
#include <vector>

namespace engine {

struct FontFiles {
  // Empty when not found.
  std::filesystem::path regular, bold, italic, bold_italic;
};

std::vector<std::filesystem::path> StandardFontFolders();
FontFiles FindFontFiles(const std::vector<std::filesystem::path>& folders);

}  // namespace engine
