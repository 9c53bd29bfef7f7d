// The HUD's small operations and its two short sequences, countdown and
// health bar, at 60 frames per second.
#include <gmock/gmock.h>

#include <utility>

#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "engine/ui/sprite_atlas.h"
#include "game/level/level_world.h"
#include "level/LevelManager.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/application.h"
#include "support/case_names.h"

namespace level_tests {
namespace {

using ::testing::ElementsAre;

// A bare HUD on which a test sets just the widgets it needs, so the operations are tried one at a
// time without the template.
class Hud : public LevelWorld {
 protected:
  // One frame runs after the HUD is created, so a test begins with the HUD already running.
  Hud() : hud(NewHud()) { Frames(1); }
  UiManager& hud;
};

TEST_F(Hud, RegistersOnceAndAsksForThreeHundredFramesPerSecond) {
  EXPECT_EQ(UiManager::instance.get(), &hud);
  EXPECT_EQ(Application::targetFrameRate(), 300);
  // The second HUD does not replace the first, so callers going through the static instance keep
  // reaching the same one.
  UiManager& second = NewHud();
  EXPECT_EQ(UiManager::instance.get(), &hud);
  EXPECT_FALSE(second.isDestroyed()) << "a second HUD stays, unregistered";
}

// A level time in seconds and the text expected for it.
struct ClockCase {
  const char* name;
  float seconds;
  const char* shown;
};

class ClockText : public Hud, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockText, ShowsWholeMinutesAndSecondsOfTheLevelClock) {
  hud.Timetxt = &NewText("Time");
  Variables::timer = GetParam().seconds;
  hud.TimertxtUI(Variables::timer);
  EXPECT_EQ(hud.Timetxt->text(), GetParam().shown);
}

// Fractions are cut off, not rounded, so 59.99 stays at 00:59 and 75.9 becomes one minute and 15
// seconds. There is no hour part: 3600 s reads 60:00, and 6000 s lets the minutes grow to three
// digits.
INSTANTIATE_TEST_SUITE_P(Times, ClockText,
                         ::testing::Values(ClockCase{"Zero", 0.0f, "00:00"},
                                           ClockCase{"JustUnderAMinute", 59.99f, "00:59"},
                                           ClockCase{"OneMinute", 60.0f, "01:00"},
                                           ClockCase{"MinuteFifteenAndAFraction", 75.9f, "01:15"},
                                           ClockCase{"OneHour", 3600.0f, "60:00"},
                                           ClockCase{"HundredMinutes", 6000.0f, "100:00"}),
                         testing_support::ByName());

TEST_F(Hud, KillsShowTheCountAgainstTheLevelsTotal) {
  hud.Killstxt = &NewText("Kills");
  // A marker text, so a call that writes nothing can be told from one that writes an empty string.
  hud.Killstxt->setText("before");
  hud.KillstxtUI(3);
  EXPECT_EQ(hud.Killstxt->text(), "before") << "no level: nothing to count against";

  // The total comes from the scene's LevelManager, so the same call writes once one exists.
  Object("Level").AddComponent<LevelManager>().TotalKills = 10;
  hud.KillstxtUI(3);
  EXPECT_EQ(hud.Killstxt->text(), "3/10");
}

TEST_F(Hud, AmmunitionShowsWholeNumbersWithoutDecimals) {
  hud.ammotxt = &NewText("Ammo");
  hud.Ammotxt(30.0f);
  EXPECT_EQ(hud.ammotxt->text(), "30");
  // A fraction is kept; only a whole number loses its decimals.
  hud.Ammotxt(12.5f);
  EXPECT_EQ(hud.ammotxt->text(), "12.5");
}

TEST_F(Hud, WeaponSelectionShowsTheGrenadeControlsOrTheGunControls) {
  hud.Bomb = &Object("Bomb", false);
  hud.OtherWeapons = &Object("Guns");
  hud.WeaponsselectionUI(true);
  EXPECT_TRUE(hud.Bomb->activeSelf());
  EXPECT_FALSE(hud.OtherWeapons->activeSelf());
  hud.WeaponsselectionUI(false);
  EXPECT_FALSE(hud.Bomb->activeSelf());
  EXPECT_TRUE(hud.OtherWeapons->activeSelf());
  // The operation also logs the value it was called with, once per call here.
  EXPECT_TRUE(Logged("True") && Logged("False"));
}

// The fight HUD is switched off, but the minimap is scaled to zero so that it stays active while
// it cannot be seen. Code that asks whether the minimap is showing has to look at its scale.
TEST_F(Hud, HidingTheFightHudShrinksTheMinimapWithoutDeactivatingIt) {
  hud.GamePlayObj = &Object("Fight");
  hud.MiniMapObj = &Object("MiniMap");
  hud.GamePlayUI(false);
  EXPECT_FALSE(hud.GamePlayObj->activeSelf());
  EXPECT_TRUE(hud.MiniMapObj->activeInHierarchy());
  EXPECT_EQ(hud.MiniMapObj->transform().localScale(), Vector3::zero());
  EXPECT_TRUE(Logged("False"));
  hud.GamePlayUI(true);
  EXPECT_TRUE(hud.GamePlayObj->activeSelf());
  EXPECT_EQ(hud.MiniMapObj->transform().localScale(), Vector3::one());
  EXPECT_TRUE(Logged("True"));
}

TEST_F(Hud, StandingAndMovingControlsAreOnlyEverShown) {
  // All three start hidden, because the operation can show controls but not hide them.
  hud.FireBtn_InPlaceJs = &Object("InPlaceFire", false);
  hud.Joystick = &Object("Joystick", false);
  hud.Joystick_fireBtn = &Object("StickFire", false);
  hud.IsStillCharacterUI(true);
  EXPECT_TRUE(hud.FireBtn_InPlaceJs->activeSelf());
  EXPECT_FALSE(hud.Joystick->activeSelf());
  // Adds the moving controls to the one already up, so after both calls both sets are visible.
  hud.IsStillCharacterUI(false);
  EXPECT_TRUE(hud.FireBtn_InPlaceJs->activeSelf()) << "nothing is deactivated";
  EXPECT_TRUE(hud.Joystick->activeSelf());
  EXPECT_TRUE(hud.Joystick_fireBtn->activeSelf());
}

// The button's current sprite is the only record of the setting checked here: the off face gives
// way to the on face and back. Any third sprite matches neither and is kept.
TEST_F(Hud, AutoFireSwapsBetweenItsTwoFacesAndLeavesAnyOtherSprite) {
  engine::SpriteData off_data, on_data, other_data;
  off_data.name = "autofire_off";
  on_data.name = "autofire_on";
  other_data.name = "pause";
  Sprite off(off_data), on(on_data), other(other_data);
  hud.AutoShootOff = &off;
  hud.AutoShootOn = &on;
  Image& button = NewImage("AutoFire");
  hud.AutoShootBtn = &button;
  button.sprite = &off;
  hud.AutoFireUI();
  EXPECT_EQ(button.sprite, &on);
  hud.AutoFireUI();
  EXPECT_EQ(button.sprite, &off);
  button.sprite = &other;
  hud.AutoFireUI();
  EXPECT_EQ(button.sprite, &other);
}

TEST_F(Hud, TheHitFlashStaysTwoSecondsAfterTheLastOfTwoHits) {
  Image& flash = NewImage("HitFlash");
  // Hidden by its enabled flag and not by its object, and the operation works on that same flag.
  flash.setEnabled(false);
  hud.BulletHitImage = &flash;
  hud.BulletHitBlood();
  EXPECT_TRUE(flash.enabled());
  // 90 frames are 1.5 s, so the second hit arrives while the first flash is still up.
  Frames(90);
  hud.BulletHitBlood();
  // This is 150 frames after the first hit and 60 after the second. A timer left over from the
  // first hit would have ended at frame 120 and hidden the flash.
  Frames(60);
  EXPECT_TRUE(flash.enabled()) << "2 s after the first hit, 0.5 s after the second";
  Frames(54);
  EXPECT_TRUE(flash.enabled()) << "1.9 s after the second hit";
  Frames(12);
  EXPECT_FALSE(flash.enabled()) << "2.1 s after the second hit";
}

// The call leaves the bar as it is and the value appears with the next frame, kept between 0 and
// 1: 100 fills the bar and -0.05 empties it.
TEST_F(Hud, TheHealthBarFillsOneFrameLaterWithinItsRange) {
  Image& bar = NewImage("Health");
  bar.type = ImageType::Filled;
  hud.HealthImg = &bar;
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {100.0f, 1.0f}, {-0.05f, 0.0f}};
  for (const auto& [given, shown] : cases) {
    // Taken before the call to show that the call itself changes nothing.
    const float before = bar.fillAmount();
    hud.HealthBar(given);
    EXPECT_EQ(bar.fillAmount(), before) << given << ": not in the call";
    Frames(1);
    EXPECT_EQ(bar.fillAmount(), shown) << given;
  }
  // Two calls within one frame leave a single result, that of the later call, so the bar never
  // shows 0.3.
  hud.HealthBar(0.3f);
  hud.HealthBar(0.6f);
  Frames(1);
  EXPECT_EQ(bar.fillAmount(), 0.6f) << "the last value written wins";
}

TEST_F(Hud, TheCountdownBeepsThreeTwoOneAttackThenStartsTheFightAndTheClock) {
  PopupPanel& panel = NewPopup("Countdown", false);
  hud.IntroCountDownPanel = &panel;
  hud.count_txt = &NewText("Count");
  hud.CountDownHigh = Clip("high");
  hud.CountDownLow = Clip("low");
  hud.GamePlayObj = &Object("Fight", false);
  // A static value that could still be set from elsewhere, cleared so the countdown has to set it.
  Variables::GameStart = false;

  const long long start = Frame();
  hud.IntroCount();
  EXPECT_TRUE(panel.isShown());
  // Begins with the text set by the call itself, at frame 0; the loop then adds an entry only when
  // the text changes.
  std::vector<std::pair<long long, std::string>> shown{{0, hud.count_txt->text()}};
  long long fight_from = -1;
  // 240 frames cover the fight's start at frame 210 and leave half a second for the panel to
  // close.
  for (int i = 0; i < 4 * kFps; ++i) {
    Frames(1);
    if (hud.count_txt->text() != shown.back().second) shown.emplace_back(Frame() - start, hud.count_txt->text());
    // Keeps the first frame on which the clock runs and ignores the later ones.
    if (fight_from < 0 && Variables::TimerStart) fight_from = Frame() - start;
  }
  using Shown = std::pair<long long, std::string>;
  EXPECT_THAT(shown, ElementsAre(Shown{0, "3"}, Shown{60, "2"}, Shown{120, "1"}, Shown{180, "ATTACk!!"}));
  std::vector<std::pair<long long, std::string>> beeps;
  // Frames are turned into an offset from the call, so sounds and texts can be compared on the
  // same scale.
  for (const PlayedSound& sound : *played) beeps.emplace_back(sound.frame - start, sound.clip);
  EXPECT_THAT(beeps, ElementsAre(Shown{0, "high"}, Shown{60, "high"}, Shown{120, "high"}, Shown{180, "low"}));
  // The attack text comes at frame 180 and the fight 30 frames after it.
  EXPECT_EQ(fight_from, 210) << "3.5 s";
  EXPECT_TRUE(Variables::GameStart);
  EXPECT_TRUE(hud.GamePlayObj->activeSelf());
  EXPECT_FALSE(panel.gameObject().activeSelf()) << "closed after its slide";
}

// A request made while the panel is already loading must not start it over, or the bar would jump
// back.
TEST_F(Hud, ASecondLoadingRequestOnlyChangesTheTarget) {
  GameObject& panel = Object("Loading", false);
  LoadingScript& loading = panel.AddComponent<LoadingScript>();
  hud.LoadingPanel = &panel;
  hud.LoadingUI("GamePlay");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(loading.LoadingScene, "GamePlay");
  Frames(kFps);
  const float running = loading.timer;
  // Makes sure the bar has really been running for about a second; otherwise an unchanged timer
  // would prove nothing.
  ASSERT_GT(running, 0.9f);
  hud.LoadingUI("MainMenu");
  EXPECT_EQ(loading.LoadingScene, "MainMenu");
  EXPECT_EQ(loading.timer, running) << "the running bar goes on";
}

// The same operation opens and closes the four panels: it fills in the texts and shows them on the
// first call and hides them on the second.
TEST_F(Hud, ThePausePanelsOpenTogetherWithTheStoredBalancesAndProgress) {
  // The balances and the progress are set through the store, which is where the pause panel reads
  // them.
  DataManager& store = Object("Store").AddComponent<DataManager>();
  store.SetCash(1234);
  store.SetGold(56);
  store.SetNoOfLevelsCompleted(3);
  hud.Cashtxt_pause = &NewText("Cash");
  hud.Goldtxt_pause = &NewText("Gold");
  hud.PLevelstxt_pause = &NewText("Levels");
  Slider& bar = Object("Bar").AddComponent<Slider>();
  hud.PLevelSlider_pause = &bar;
  PopupPanel* panels[] = {&NewPopup("Paused", false), &NewPopup("Header", false),
                          &NewPopup("Background", false), &NewPopup("Footer", false)};
  hud.PausedPanel = panels[0];
  hud.HeaderPausePanel = panels[1];
  hud.BackgroundPausePanel = panels[2];
  hud.FooterPausePanel = panels[3];

  hud.PausedPanelUI();
  EXPECT_EQ(hud.Cashtxt_pause->text(), "1234");
  EXPECT_EQ(hud.Goldtxt_pause->text(), "56");
  // Progress is counted against ten levels, so three completed ones put the slider at 3 of 10 and
  // the text at "3/10".
  EXPECT_EQ(bar.maxValue(), 10.0f);
  EXPECT_EQ(bar.value(), 3.0f);
  EXPECT_EQ(hud.PLevelstxt_pause->text(), "3/10");
  for (PopupPanel* panel : panels) EXPECT_TRUE(panel->isShown()) << panel->gameObject().name();
  // One second lets the opening finish before the panels are asked to close.
  Frames(kFps);
  hud.PausedPanelUI();
  for (PopupPanel* panel : panels) EXPECT_FALSE(panel->isShown()) << panel->gameObject().name();
}

}  // namespace
}  // namespace level_tests
