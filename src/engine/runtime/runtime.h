#pragma once
#include <filesystem>

#include "engine/runtime/options.h"

namespace engine {

// The content folder of this build, used when --content is not given.
std::filesystem::path DefaultContentDir();

// Runs the game as the options say; returns the exit status (2 for faulty
// content, settings or input script, reported on stderr).
int RunGame(const RunOptions& options);

}  // namespace engine
