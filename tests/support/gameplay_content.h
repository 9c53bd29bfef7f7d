#pragma once
// The game's real content with a gameplay scene of the test's own in place
// of the real one: everything else is linked, not copied.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "support/temp_dir.h"

namespace testing_support {

class GameplayContent {
 public:
  explicit GameplayContent(std::string_view scene_json) {
    const std::filesystem::path real = SALVO_SOURCE_DIR "/content";
    LinkAllBut(real, dir_.path(), "scenes");
    std::filesystem::create_directory(dir_.path() / "scenes");
    LinkAllBut(real / "scenes", dir_.path() / "scenes", "GamePlay.json");
    std::ofstream(dir_.path() / "scenes" / "GamePlay.json") << scene_json;
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  static void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string_view skipped) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      if (entry.path().filename() != skipped)
        std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
  }

  TempDir dir_;
};

}  // namespace testing_support
