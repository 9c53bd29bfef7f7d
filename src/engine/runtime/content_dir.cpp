/*
 * Finds the content folder from the running program's own location, falling back to a path fixed
 * at build time.
 */
#include <filesystem>
#include <system_error>

#include "engine/runtime/session.h"

namespace engine {

std::filesystem::path DefaultContentDir() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // A program at /usr/bin/app gives the prefix /usr.
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "salvo" / "content";
    if (std::filesystem::is_regular_file(installed / "build.json", error)) return installed;
  }
  return SALVO_DEFAULT_CONTENT_DIR;
}

}  // namespace engine
