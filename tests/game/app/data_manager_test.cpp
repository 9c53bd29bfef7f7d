#include "app/DataManager.h"

#include "support/game_session.h"

namespace {
using testing_support::GameSession;

TEST(DataManager, FirstRunReadsTheDefaults) {
  GameSession game;
  DataManager* store = DataManager::instance.get();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Cash, 0);
  EXPECT_EQ(store->Gold, 0);
  EXPECT_EQ(store->Quality, 1);
  EXPECT_EQ(store->MaxLevels, 10);
  EXPECT_EQ(store->Senstivity, 20.0f);
  EXPECT_EQ(store->MaxSenstivity, 50.0f);
  EXPECT_EQ(Prefs::GetInt("NO_GAME_ADS", 1), 1);
}
}  // namespace
