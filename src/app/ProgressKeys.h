#pragma once
// The composed keys of the progress store: the prefix followed by the decimal
// numbers, with no separator ("Levels" + 1 + 3 is "Levels13").
#include <string>

namespace ProgressKeys {
// 1 when level `level` of mode `mode` is unlocked.
std::string Levels(int mode, int level);
// The current level of mode `mode`.
std::string LevelSelection(int mode);
// 1 once level `level` of mode `mode` has been counted into "LevelsCompleted".
std::string LevelWon(int mode, int level);
}  // namespace ProgressKeys
