/*
 * Works out which level was played from the current mode and its saved selection, then counts it
 * if it has not been won before. Without a DataManager nothing is counted or marked.
 */
#include "level/LevelsCompleted.h"

#include <string>

#include "app/DataManager.h"
#include "app/ProgressKeys.h"
#include "platform/store.h"

namespace LevelsCompleted {

void CountWin(int mode, int level) {
  DataManager* store = DataManager::instance.get();
  if (!store) return;
  const std::string counted = ProgressKeys::LevelWon(mode, level);
  if (Prefs::GetInt(counted, 0) != 0) return;
  Prefs::SetInt(counted, 1);
  // At the cap the level has still been marked as won, but the total stays.
  if (store->NoOfLevelsCompleted < store->GetMaxLevels())
    store->SetNoOfLevelsCompleted(store->NoOfLevelsCompleted + 1);
}

void CountPlayedLevel() {
  const DataManager* store = DataManager::instance.get();
  if (!store) return;
  const int mode = store->ModeNumber;
  CountWin(mode, Prefs::GetInt(ProgressKeys::LevelSelection(mode), 0));
}

}  // namespace LevelsCompleted
