#include "engine/store/data_dir.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
    const std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "salvo";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".local" / "share" / "salvo";
}

}  // namespace engine
