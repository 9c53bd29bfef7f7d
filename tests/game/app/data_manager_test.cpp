/*
 * Checks the DataManager singleton against the Prefs store in both directions: setters must change
 * a field and its key together, and stored keys must turn up in the fields when a session starts.
 * Each test builds a GameSession, whose starting scene holds the store, and then reaches it
 * through DataManager::instance. One table of integer keys drives both the setter test and the
 * load test, so a key name that differed between writing and reading would fail one of them. The
 * last two tests cover persistence across sessions and a reload of the scene within one.
 */
#include "app/DataManager.h"

#include "game/app/scene_query.h"
#include "platform/scenes.h"
#include "platform/store.h"
#include "support/game_session.h"
#include "support/temp_dir.h"

namespace {
using testing_support::GameSession;

// Every integer field with its setter and the key earlier runs stored it under.
struct IntKey {
  const char* key;
  // Pointers to members hold no object, so one static table serves the store of whichever session
  // is running.
  void (DataManager::*set)(int);
  int DataManager::*field;
  int value;  // distinct per key, so a crossed key shows
};
const IntKey kIntKeys[] = {
    {"Cash", &DataManager::SetCash, &DataManager::Cash, 1201},
    {"Gold", &DataManager::SetGold, &DataManager::Gold, -5},
    {"Quality", &DataManager::SetQuality, &DataManager::Quality, 7},
    {"Bomb", &DataManager::SetNoOfBomb, &DataManager::NoOfBombs, 3},
    {"Level", &DataManager::SetLevelNumber, &DataManager::LevelNumber, 4},
    {"LevelsCompleted", &DataManager::SetNoOfLevelsCompleted, &DataManager::NoOfLevelsCompleted, 9},
    {"ModeNumber", &DataManager::SetModeNumber, &DataManager::ModeNumber, 1},
    {"GunNumber", &DataManager::SetGunNumber, &DataManager::GunNumber, 12},
    {"SkinNumber", &DataManager::SetSkinNumber, &DataManager::SkinNumer, 42},
    {"NoAds", &DataManager::SetNoAds, &DataManager::Noads, 2},
};

TEST(DataManager, FirstRunReadsTheDefaults) {
  GameSession game;
  DataManager* store = DataManager::instance.get();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Cash, 0);
  EXPECT_EQ(store->Gold, 0);
  EXPECT_EQ(store->Quality, 1);
  EXPECT_EQ(store->NoOfBombs, 0);
  EXPECT_EQ(store->LevelNumber, 0);
  EXPECT_EQ(store->NoOfLevelsCompleted, 0);
  EXPECT_EQ(store->MaxLevels, 10);
  EXPECT_EQ(store->Senstivity, 20.0f);
  EXPECT_EQ(store->MaxSenstivity, 50.0f);
  EXPECT_EQ(store->ModeNumber, 0);
  EXPECT_EQ(store->GunNumber, 0);
  EXPECT_EQ(store->SkinNumer, 0);
  EXPECT_EQ(store->Noads, 0);
  // The fallback is 1, so this passes when the key is absent or holds 1, and fails on a stored 0.
  EXPECT_EQ(Prefs::GetInt("NO_GAME_ADS", 1), 1);
}

TEST(DataManager, EachSetterChangesItsFieldAndWritesItsKeyAtOnce) {
  GameSession game;
  game.RunFrames(1);
  DataManager& store = *DataManager::instance;
  for (const IntKey& k : kIntKeys) {
    (store.*k.set)(k.value);
    EXPECT_EQ(store.*k.field, k.value) << k.key;
    // The fallback of -1000 matches no value in the table, so a key that was never written cannot
    // pass.
    EXPECT_EQ(Prefs::GetInt(k.key, -1000), k.value) << k.key;
  }
  store.SetSenstivity(0.1f);
  EXPECT_EQ(store.Senstivity, 0.1f);
  EXPECT_EQ(Prefs::GetFloat("Senstivity", -1.0f), 0.1f);
}

TEST(DataManager, LoadsEveryKeyUnderItsStoredName) {
  // The second argument fills Prefs before the store reads it: the fields are checked without
  // running a frame or calling a setter.
  GameSession game({}, [] {
    for (const IntKey& k : kIntKeys) Prefs::SetInt(k.key, k.value);
    Prefs::SetInt("MaxLevels", 15);
    Prefs::SetFloat("Senstivity", 33.25f);
    Prefs::SetFloat("MaxSenstivity", 80.5f);
  });
  const DataManager& store = *DataManager::instance;
  for (const IntKey& k : kIntKeys) EXPECT_EQ(store.*k.field, k.value) << k.key;
  EXPECT_EQ(store.MaxLevels, 15);
  EXPECT_EQ(store.Senstivity, 33.25f);
  EXPECT_EQ(store.MaxSenstivity, 80.5f);
}

TEST(DataManager, UnvalidatedValuesSurviveARestart) {
  // Declared before both sessions, so the folder is destroyed after them.
  testing_support::TempDir data;
  auto on_shared_folder = [&](engine::RunOptions& o) { o.data_dir = data.path(); };
  {
    // The inner scope ends this session before the second one opens the same folder.
    GameSession first(on_shared_folder);
    first.RunFrames(1);
    DataManager::instance->SetGold(-5);
    DataManager::instance->SetQuality(99);
    DataManager::instance->SetSenstivity(-0.3f);
  }
  GameSession second(on_shared_folder);
  EXPECT_EQ(DataManager::instance->Gold, -5);
  EXPECT_EQ(DataManager::instance->Quality, 99);
  EXPECT_EQ(DataManager::instance->Senstivity, -0.3f);
}

TEST(DataManager, ReloadingItsSceneNeitherReloadsFieldsNorRegistersASecondStore) {
  GameSession game;  // starts in "Splash", the scene that holds the store
  game.RunFrames(1);
  DataManager* registered = DataManager::instance.get();
  ASSERT_NE(registered, nullptr);
  Prefs::SetInt("Gold", 999);  // behind the store's back

  SceneManager::LoadSceneAsync("Splash");
  // The session's own start counts as the first "Splash" event, so the reload is the second.
  ASSERT_TRUE(game.RunUntil([&] { return game.Events("scene", "name", "Splash").size() == 2; }));
  game.RunFrames(1);

  EXPECT_EQ(DataManager::instance.get(), registered);
  // Still the value loaded at start, although the key now holds 999.
  EXPECT_EQ(registered->Gold, 0);
  EXPECT_EQ(app_tests::AllOf<DataManager>(game.world()).size(), 1u);
  EXPECT_TRUE(registered->gameObject().keptAlive());
}
}  // namespace
