/*
 * Joins a fixed prefix with the decimal numbers, mode before level, so mode 2 and level 5 give
 * "LevelWon25".
 */
#include "app/ProgressKeys.h"

#include "platform/format.h"

namespace ProgressKeys {

std::string Levels(int mode, int level) { return "Levels" + Format::Str(mode) + Format::Str(level); }

std::string LevelSelection(int mode) { return "LevelSelection" + Format::Str(mode); }

std::string LevelWon(int mode, int level) { return "LevelWon" + Format::Str(mode) + Format::Str(level); }

}  // namespace ProgressKeys
