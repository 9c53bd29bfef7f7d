// The gameplay HUD keeps the landscape layout rule in each of its states, at
// every aspect ratio from 4:3 to 21:9, and answers the back key.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/control_state.h"
#include "engine/window/screen.h"
#include "gameplay_session.h"
#include "level/GameController.h"
#include "level/UiManager.h"
#include "support/case_names.h"
#include "support/layout_check.h"

namespace {

using testing_support::GameSession;
using world_testing::GameplaySession;

UiManager& Hud() { return *UiManager::instance; }
GameController& Controller() { return *Hud().GetComponent<GameController>(); }
// A null panel counts as not shown, so this can be polled before the panel is there. A sliding
// panel does not count either, because its place is not final yet.
bool Shown(const PopupPanel* panel) { return panel && panel->isShown() && !panel->isSliding(); }
PopupPanel* Briefing() { return Hud().DescritonPanel->GetComponent<PopupPanel>(); }

// The briefing in place (a toggle while it slides is ignored), then OK.
void LeaveTheBriefing(GameSession& game) {
  ASSERT_TRUE(game.RunUntil([] { return Shown(Briefing()); }, 5.0));
  Controller().OkDes();
}

// Past the briefing and the countdown, fighting, the HUD's texts as wide as
// play makes them.
void Fight(GameSession& game) {
  LeaveTheBriefing(game);
  // A failed ASSERT in a helper returns from that helper only, so the caller has to look for the
  // failure itself before it goes on.
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(game.RunUntil(
      [] { return !Hud().DescritonPanel->activeSelf() && Hud().GamePlayObj && Hud().GamePlayObj->activeSelf(); },
      10.0));
  game.RunFor(0.5);
  Hud().WeaponNameUI("Kestrel Carbine");
  Hud().Ammotxt(100);
  // 14 is the largest kill total in kLevels, that of the last level; it is shown here whatever
  // level is being played.
  Hud().KillstxtUI(14);
}

// One state of the HUD: a level of mode 0, counted from zero, and the steps that lead to the state
// from a started session. The steps report trouble with ASSERT, which the test checks for after
// calling them. Only the cutscene case asks for the opening to be played.
struct HudState {
  const char* name;
  int level;
  std::function<void(GameSession&)> reach;
  world_testing::Opening opening = world_testing::Opening::Skipped;
};

class HudLayout : public ::testing::TestWithParam<HudState> {
 protected:
  // The screen size is global, so each case puts it back for the tests that follow.
  ~HudLayout() override { engine::SetScreen({}); }
};

TEST_P(HudLayout, NothingOverlapsAndTheAdAreasStayClear) {
  GameplaySession session(0, GetParam().level, GetParam().opening);
  ASSERT_TRUE(UiManager::instance);
  GetParam().reach(session.game());
  // If the state was not reached, the layout on screen is some other one and checking it would
  // only mislead.
  if (HasFatalFailure()) return;
  EXPECT_THAT(testing_support::LandscapeLayoutProblems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    States, HudLayout,
    ::testing::Values(
        // The cutscene's screen, its subtitle up and its skip button shown.
        HudState{"Cutscene", 0, [](GameSession& game) { game.RunFor(5.5); }, world_testing::Opening::Played},
        HudState{"BriefingTypedOut", 0,
                 [](GameSession& game) {
                   Button* ok = Hud().DescritonPanel->GetComponentInChildren<Button>();
                   // The OK button becomes usable once the text is typed out, so waiting for it,
                   // for up to 40 seconds, is how this state is recognised.
                   ASSERT_TRUE(game.RunUntil([ok] { return ok->interactable; }, 40.0));
                 }},
        HudState{"Countdown", 0,
                 [](GameSession& game) {
                   LeaveTheBriefing(game);
                   // Short enough to stop while the countdown still runs; Fight waits for it to
                   // end instead.
                   game.RunFor(0.7);
                 }},
        HudState{"FightWithTheMovingStick", 0, Fight},
        HudState{"FightInPlace", 1, Fight},
        HudState{"FightWithTheGrenade", 0,
                 [](GameSession& game) {
                   Fight(game);
                   Hud().WeaponsselectionUI(true);
                   game.RunFrames(1);
                 }},
        HudState{"Paused", 0,
                 [](GameSession& game) {
                   Fight(game);
                   Controller().PauseGame();
                   // The footer has to be fully in place before the layout is measured; the other
                   // panels below are waited for in the same way.
                   ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().FooterPausePanel.get()); }, 5.0));
                 }},
        HudState{"OptionsOverThePause", 0,
                 [](GameSession& game) {
                   Fight(game);
                   Controller().PauseGame();
                   ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().FooterPausePanel.get()); }, 5.0));
                   Transform& hud = Hud().transform();
                   // Opened through the pause panel's own button, so its wiring is exercised on
                   // the way.
                   hud.Find("Paused/Background/Options")->gameObject().GetComponent<Button>()->Click();
                   const PopupPanel* options = hud.Find("Options")->gameObject().GetComponent<PopupPanel>();
                   ASSERT_TRUE(game.RunUntil([options] { return Shown(options); }, 5.0));
                 }},
        HudState{"ContinueOffer", 0,
                 [](GameSession& game) {
                   Fight(game);
                   Hud().RetrivePanelUI();
                   ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().RetrivePanel.get()); }, 5.0));
                 }},
        HudState{"NoConnection", 0,
                 [](GameSession& game) {
                   Fight(game);
                   // The panel is switched on directly; no connection is actually dropped.
                   Hud().connectivitypanel->SetActive(true);
                   game.RunFrames(1);
                 }},
        HudState{"Won", 0,
                 [](GameSession& game) {
                   Fight(game);
                   Hud().WonPanelUI();
                   ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().won_footer_btns.get()); }, 60.0));
                 }},
        HudState{"Lost", 0,
                 [](GameSession& game) {
                   Fight(game);
                   Hud().LosePanelUI();
                   ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().FooterLosePanel.get()); }, 60.0));
                 }}),
    testing_support::ByName());

// The checker's banner area is where the overlay shows the banner the fight
// asks for.
TEST(HudAdAreas, AreWhereTheOverlayShowsTheBanner) {
  GameplaySession session;
  Fight(session.game());
  const GameObject* banner = GameObject::Find("AdOverlay/Banner");
  ASSERT_NE(banner, nullptr) << "shown";
  for (const testing_support::ScreenSize& screen : testing_support::kLandscapeScreens) {
    SCOPED_TRACE(screen.name);
    testing_support::UseScreen(screen);
    // Read again for each screen, since the rectangle depends on the screen size just set.
    const Rect shown = banner->GetComponent<UiRect>()->screenRect();
    const Rect area = testing_support::AdViewAreas().value().banner;
    // The rectangles are compared as lists of x, y, width and height, so a mismatch prints all
    // four numbers.
    EXPECT_EQ((std::vector<float>{shown.x, shown.y, shown.width, shown.height}),
              (std::vector<float>{area.x, area.y, area.width, area.height}));
  }
  engine::SetScreen({});
}

// The device's back key, held for one frame.
void PressBack(GameSession& game) {
  // Press and release must name the same source, so both use this one object.
  static const engine::ControlSource device{engine::SourceKind::Device};
  engine::Controls().Press(VirtualKey::Back, device);
  // A frame has to run while the key is down, or the game would never see the press.
  game.RunFrames(1);
  engine::Controls().Release(VirtualKey::Back, device);
  game.RunFrames(1);
}

TEST(HudBackKey, PausesTheFightResumesItAndDeclinesTheContinueOffer) {
  GameplaySession session;
  GameSession& game = session.game();
  Fight(game);
  PressBack(game);
  ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().FooterPausePanel.get()); }, 5.0));
  game.RunFor(6.0);  // the interstitial the pause shows is over
  PressBack(game);
  EXPECT_TRUE(game.RunUntil([] { return !Hud().PausedPanel->gameObject().activeSelf(); }, 5.0));
  EXPECT_TRUE(Hud().GamePlayObj->activeSelf());

  // The offer is raised directly instead of by losing the fight; only the answer to the back key
  // matters here.
  Hud().RetrivePanelUI();
  ASSERT_TRUE(game.RunUntil([] { return Shown(Hud().RetrivePanel.get()); }, 5.0));
  PressBack(game);
  EXPECT_TRUE(game.RunUntil([] { return !Hud().RetrivePanel->isShown(); }, 5.0)) << "NO THANKS";
  // Declining must also lead on to the lose screen, which gets up to 60 seconds to come in, as in
  // the Lost state above.
  EXPECT_TRUE(game.RunUntil([] { return Shown(Hud().FooterLosePanel.get()); }, 60.0));
}

}  // namespace
