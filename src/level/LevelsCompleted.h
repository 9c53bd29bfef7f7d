#pragma once
// The count of levels won, kept in "LevelsCompleted" for the level bars: a
// level of a mode counts the first time it is won, a replay does not, and the
// count never passes the store's MaxLevels. A level that has counted is
// remembered under "LevelWon"+mode+level (1 once counted).
namespace LevelsCompleted {
void CountWin(int mode, int level);
// The level the gameplay scene plays: the current mode's "LevelSelection".
void CountPlayedLevel();
}  // namespace LevelsCompleted
