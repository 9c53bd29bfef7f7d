// The count of levels won behind every level bar: a level counts the first
// time it is won, never on a replay, never past MaxLevels, and the won panel
// counts it with its rewards.
#include <gmock/gmock.h>

#include <optional>

#include "app/DataManager.h"
#include "game/level/level_world.h"
#include "level/LevelsCompleted.h"
#include "level/UiManager.h"
#include "platform/store.h"

namespace level_tests {
namespace {

using ::testing::ElementsAre;

// One row of the counting table: what is stored before the win, which level is won, and the count
// that must stand afterwards.
struct CountCase {
  const char* name;
  std::optional<const char*> counted_before;  // a level remembered as counted
  int completed;
  int mode;
  int level;
  int expected;
};

class CountingAWin : public LevelWorld, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountingAWin, CountsEachLevelOnceUpToTheMaximum) {
  const CountCase& k = GetParam();
  // The saved count and the mark go in before the DataManager exists, because the count expected
  // of a replay, or of a stored 12, can only come from what was already saved.
  Prefs::SetInt("LevelsCompleted", k.completed);
  if (k.counted_before) Prefs::SetInt(*k.counted_before, 1);
  DataManager& store = Object("Store").AddComponent<DataManager>();
  LevelsCompleted::CountWin(k.mode, k.level);
  EXPECT_EQ(store.NoOfLevelsCompleted, k.expected);
  EXPECT_EQ(Prefs::GetInt("LevelsCompleted"), k.expected) << "stored at once";
  // The mark's key is LevelWon with the mode and then the level appended, no separator, so mode 1,
  // level 4 gives LevelWon14. It must read 1 after each case, even where the count stays put
  // because the level is a replay or the maximum is reached.
  EXPECT_EQ(Prefs::GetInt("LevelWon" + std::to_string(k.mode) + std::to_string(k.level)), 1);
}

// The maximum is 10: a stored 9 goes up to 10 and a stored 10 stays. A stored 12 must not be
// pulled down to 10 either, so the limit stops counting rather than clamping the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountingAWin,
    ::testing::Values(CountCase{"TheFirstWinCounts", std::nullopt, 3, 0, 1, 4},
                      CountCase{"AReplayDoesNot", "LevelWon01", 3, 0, 1, 3},
                      CountCase{"TheSameLevelOfTheOtherModeCounts", "LevelWon01", 3, 1, 1, 4},
                      CountCase{"TheLastOneReachesTheMaximum", std::nullopt, 9, 1, 4, 10},
                      CountCase{"NeverPastTheMaximum", std::nullopt, 10, 1, 4, 10},
                      CountCase{"AStoredCountAboveItIsLeftAlone", std::nullopt, 12, 0, 0, 12}),
    [](const ::testing::TestParamInfo<CountCase>& test) { return std::string(test.param.name); });

using CountingWins = LevelWorld;

// Two modes of five levels make ten distinct marks. The second round finds all of them set, so it
// must neither raise the count nor write it again, which the number of writes shows.
TEST_F(CountingWins, WinningEveryLevelTwiceCountsTen) {
  DataManager& store = Object("Store").AddComponent<DataManager>();
  for (int round = 0; round < 2; ++round) {
    for (int mode = 0; mode < 2; ++mode) {
      for (int level = 0; level < 5; ++level) LevelsCompleted::CountWin(mode, level);
    }
  }
  EXPECT_EQ(store.NoOfLevelsCompleted, 10);
  EXPECT_EQ(WritesOf("LevelsCompleted").size(), 10u);
}

// The won and lost panels with the pieces the count touches.
class ResultCount : public LevelWorld {
 protected:
  // Mode 1 with LevelSelection1 at 2 makes level 2 of mode 1 the one played, hence the key
  // LevelWon12 below. Setting the count to 4 is itself a recorded write, so the write lists in the
  // tests start with 4. The frame at the end lets the components start before a panel opens.
  ResultCount() : hud(NewHud()), store(Object("Store").AddComponent<DataManager>()) {
    hud.WonPanel = &NewPopup("Won", false);
    hud.won_header = &NewPopup("WonHeader", false);
    hud.won_bg = &NewPopup("WonCard", false);
    hud.won_footer_btns = &NewPopup("WonButtons", false);
    hud.Leveltxt_won = &NewText("WonLevels");
    hud.LevelSlider_won = &Object("WonBar").AddComponent<Slider>();
    hud.LosePanel = &NewPopup("Lost", false);
    hud.HeaderLosePanel = &NewPopup("LostHeader", false);
    hud.BgLosePanel = &NewPopup("LostCard", false);
    hud.FooterLosePanel = &NewPopup("LostButtons", false);
    store.SetModeNumber(1);
    Prefs::SetInt("LevelSelection1", 2);
    store.SetNoOfLevelsCompleted(4);
    Frames(1);
  }
  UiManager& hud;
  DataManager& store;
};

TEST_F(ResultCount, TheWonPanelCountsThePlayedLevelWithItsRewardsAndShowsIt) {
  hud.WonPanelUI();
  EXPECT_EQ(hud.Leveltxt_won->text(), "4/10") << "the header opens on the count before this win";
  // Twelve seconds of frames carry the panel through to its buttons; the count has gone up by
  // then.
  Frames(12 * kFps);
  EXPECT_TRUE(hud.won_footer_btns->isShown());
  EXPECT_THAT(WritesOf("LevelsCompleted"), ElementsAre(4, 5));
  EXPECT_EQ(Prefs::GetInt("LevelWon12"), 1);
  EXPECT_EQ(hud.Leveltxt_won->text(), "5/10");
  EXPECT_EQ(hud.LevelSlider_won->value(), 5.0f);

  hud.WonPanelUI();  // the same level won again
  Frames(12 * kFps);
  EXPECT_THAT(WritesOf("LevelsCompleted"), ElementsAre(4, 5));
  EXPECT_EQ(hud.Leveltxt_won->text(), "5/10");
}

// The losing panel gets the same twelve seconds, so a late count would still be caught.
TEST_F(ResultCount, ALostLevelDoesNotCount) {
  hud.LosePanelUI();
  Frames(12 * kFps);
  EXPECT_TRUE(hud.FooterLosePanel->isShown());
  EXPECT_EQ(store.NoOfLevelsCompleted, 4);
  EXPECT_FALSE(Prefs::HasKey("LevelWon12"));
}

}  // namespace
}  // namespace level_tests
