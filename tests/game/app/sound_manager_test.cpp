/*
 * Covers the SoundManager's two stored switches and the menu music they govern. Both switches are
 * inverted: 0 means on and 1 means off. GameMusic() applies the music switch to the active scene,
 * while IsLoading(true) pauses the source whatever the scene. A table of cases pins down
 * GameMusic() for each scene, and the other tests follow the music through scene loads and a
 * second manager.
 */
#include "app/SoundManager.h"

#include <functional>
#include <string>

#include "game/app/scene_query.h"
#include "platform/audio.h"
#include "platform/scenes.h"
#include "platform/store.h"
#include "support/case_names.h"
#include "support/game_session.h"

namespace {
using testing_support::GameSession;

// Needs a live session with a registered manager; the instance is dereferenced unchecked.
SoundManager& Sounds() { return *SoundManager::instance; }
bool MusicPlays() { return Sounds().MenuSounds->isPlaying(); }

std::function<void(engine::RunOptions&)> StartIn(std::string scene) {
  // Captures the scene name by value because the returned function outlives the parameter.
  return [scene](engine::RunOptions& o) {
    o.scene = scene;
    o.ads = {{"fill_rate", "0"}};
  };
}

TEST(SoundManager, FirstRunPlaysTheMenuMusicInTheMainMenu) {
  GameSession game;
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "MainMenu"; }));
  game.RunFrames(2);
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_EQ(Sounds().SoundFx, 0);
  EXPECT_EQ(Sounds().MusicFx, 0);
  EXPECT_EQ(Sounds().MenuSounds.get(), Sounds().gameObject().GetComponent<AudioSource>());
  EXPECT_TRUE(MusicPlays());
  EXPECT_TRUE(game.Logged("MainMenu"));
}

TEST(SoundManager, StoredSwitchesAreLoadedAndMusicOffStaysSilent) {
  // The switches are stored before the session starts, so the manager meets them on its first
  // load.
  GameSession game(StartIn("MainMenu"), [] {
    Prefs::SetInt("SoundFx", 1);
    Prefs::SetInt("MusicFx", 1);
  });
  game.RunFrames(2);
  EXPECT_EQ(Sounds().SoundFx, 1);
  EXPECT_EQ(Sounds().MusicFx, 1);
  EXPECT_FALSE(MusicPlays());
}

TEST(SoundManager, SwitchingMusicOffStopsItAndOnAgainInAMenuStartsIt) {
  GameSession game(StartIn("MainMenu"));
  game.RunFrames(2);
  ASSERT_TRUE(MusicPlays());
  Sounds().SetMusicFx(1);
  EXPECT_EQ(Prefs::GetInt("MusicFx", -1), 1);
  // The setter is followed by GameMusic() before the music is checked, so the test relies on the
  // pair and not on the setter alone.
  Sounds().GameMusic();
  EXPECT_FALSE(MusicPlays());
  Sounds().SetMusicFx(0);
  EXPECT_EQ(Prefs::GetInt("MusicFx", -1), 0);
  Sounds().GameMusic();
  EXPECT_TRUE(MusicPlays());

  Sounds().SetSoundFx(1);
  EXPECT_EQ(Sounds().SoundFx, 1);
  EXPECT_EQ(Prefs::GetInt("SoundFx", -1), 1);
}

TEST(SoundManager, LoadingPausesTheMusicAndAPausedSourceCountsAsNotPlaying) {
  GameSession game(StartIn("MainMenu"));
  game.RunFrames(2);
  // Passing false must leave playing music alone; only true pauses it.
  Sounds().IsLoading(false);
  EXPECT_TRUE(MusicPlays());
  Sounds().IsLoading(true);
  EXPECT_FALSE(MusicPlays());
  Sounds().GameMusic();  // what the next menu screen does when it starts
  EXPECT_TRUE(MusicPlays());
}

TEST(SoundManager, PausedForGameplayNothingRestartsIt) {
  GameSession game(StartIn("MainMenu"));
  game.RunFrames(2);
  Sounds().IsLoading(true);
  SceneManager::LoadSceneAsync("GamePlay");
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "GamePlay"; }));
  // Three seconds in gameplay give anything that might restart the music time to do so.
  game.RunFor(3.0);
  EXPECT_FALSE(MusicPlays());
}

// GameMusic() in each scene, from each state of the music and its switch.
struct MusicCase {
  const char* name;
  const char* scene;
  bool playing_before;
  int music_fx;
  bool playing_after;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
  *os << c.scene << (c.playing_before ? ", playing" : ", silent") << ", MusicFx " << c.music_fx;
}

class GameMusicRule : public ::testing::TestWithParam<MusicCase> {};

TEST_P(GameMusicRule, AppliesTheSwitchToTheActiveScene) {
  const MusicCase& c = GetParam();
  GameSession game(StartIn(c.scene));
  game.RunFrames(2);
  AudioSource& music = *Sounds().MenuSounds;
  if (c.playing_before)
    music.Play();
  else
    music.Stop();
  // Writes the field directly, so the case tests GameMusic() without going through the setter or
  // the store.
  Sounds().MusicFx = c.music_fx;
  Sounds().GameMusic();
  EXPECT_EQ(music.isPlaying(), c.playing_after);
}

// In the main menu the switch alone decides: 0 plays and 1 stops. In gameplay playing music stops
// even with the switch at 0. In the splash 0 leaves the music as it was, playing or silent, and 1
// stops it.
INSTANTIATE_TEST_SUITE_P(
    Scenes, GameMusicRule,
    ::testing::Values(MusicCase{"MainMenuSilentMusicOn", "MainMenu", false, 0, true},
                      MusicCase{"MainMenuPlayingMusicOn", "MainMenu", true, 0, true},
                      MusicCase{"MainMenuPlayingMusicOff", "MainMenu", true, 1, false},
                      MusicCase{"GamePlayPlayingMusicOn", "GamePlay", true, 0, false},
                      MusicCase{"GamePlayPlayingMusicOff", "GamePlay", true, 1, false},
                      MusicCase{"SplashPlayingMusicOn", "Splash", true, 0, true},
                      MusicCase{"SplashSilentMusicOn", "Splash", false, 0, false},
                      MusicCase{"SplashPlayingMusicOff", "Splash", true, 1, false}),
    testing_support::ByName());

TEST(SoundManager, MusicKeepsPlayingAcrossALoadUntilGameplayStopsIt) {
  GameSession game(StartIn("MainMenu"));
  game.RunFrames(2);
  SceneManager::LoadSceneAsync("GamePlay");
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "GamePlay"; }));
  // The load by itself does not stop the music; the GameMusic() call in the new scene does.
  EXPECT_TRUE(MusicPlays());
  Sounds().GameMusic();
  EXPECT_FALSE(MusicPlays());
}

TEST(SoundManager, ASecondManagerIsDiscardedAndTheFirstKeepsPlaying) {
  GameSession game(StartIn("MainMenu"));  // the services made one before the scene's own
  game.RunFrames(2);
  SoundManager* registered = SoundManager::instance.get();
  AudioSource* music = registered->MenuSounds.get();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_EQ(app_tests::AllOf<SoundManager>(game.world()).size(), 1u);
  registered->SoundFx = 1;  // not stored: a reload from the store would lose it

  SceneManager::LoadSceneAsync("MainMenu");
  // The session's start is the first "MainMenu" event and the reload is the second.
  ASSERT_TRUE(game.RunUntil([&] { return game.Events("scene", "name", "MainMenu").size() == 2; }));
  game.RunFrames(2);
  EXPECT_EQ(SoundManager::instance.get(), registered);
  EXPECT_EQ(app_tests::AllOf<SoundManager>(game.world()).size(), 1u);
  EXPECT_EQ(registered->SoundFx, 1);
  EXPECT_EQ(registered->MenuSounds.get(), music);
  EXPECT_TRUE(music->isPlaying());
  // The manager's own start and each main menu's start ask for the music; a
  // second manager starting would add a line.
  EXPECT_EQ(game.Events("log", "msg", "MainMenu").size(), 3u);
}
}  // namespace
