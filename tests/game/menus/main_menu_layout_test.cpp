// The main menu and each of its panels keep the landscape layout rule at
// every aspect ratio from 4:3 to 21:9, with texts as wide as play makes them.
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/window/screen.h"
#include "game/menus/menu_session.h"
#include "platform/daily_reward.h"
#include "platform/store.h"
#include "support/case_names.h"
#include "support/layout_check.h"

namespace menu_tests {
namespace {

// Each state starts a fresh menu with large balances, opens one panel or a pair of them through
// its reach function, lets everything come to rest and then runs the layout check at each
// landscape screen size. The menu is not restarted between sizes, so the same open panel is laid
// out again each time.
struct MenuState {
  const char* name;
  bool offline;
  std::function<void(MainMenuController&)> reach;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const MenuState& c, std::ostream* os) { *os << c.name; }

class MenuLayout : public MenuTestWithParam<MenuState> {
 protected:
  // The screen size outlives the menu session, so it is put back to the default for the tests that
  // follow.
  ~MenuLayout() override { engine::SetScreen({}); }
};

TEST_P(MenuLayout, NothingOverlapsAndTheAdAreasStayClear) {
  const MenuState& c = GetParam();
  // The balances are stored before the start because the menu reads them as it starts.
  Start({.offline = c.offline, .before_start = [] {
    Prefs::SetInt("Cash", 9999999);
    Prefs::SetInt("Gold", 999999);
    Prefs::SetInt("LevelsCompleted", 10);
  }});
  c.reach(Menu());
  game().RunFor(1.0);  // every panel at rest
  // The calendar may not exist in every state, so both the instance and its label are checked
  // first.
  if (DailyRewards* calendar = DailyRewards::instance(); calendar && calendar->statusText)
    calendar->statusText->setText("NEXT PRIZE IN 23:59:59");
  for (const testing_support::ScreenSize& screen : testing_support::kLandscapeScreens) {
    SCOPED_TRACE(screen.name);
    testing_support::UseScreen(screen);
    // One frame lets the layout follow the new size before it is measured.
    game().RunFrames(1);
    EXPECT_THAT(testing_support::LayoutProblems(), ::testing::IsEmpty());
  }
}

// The path is relative to the menu controller's own object and must name a panel that carries a
// PopupPanel.
void Toggle(MainMenuController& menu, const char* path) {
  menu.gameObject().transform().Find(path)->gameObject().GetComponent<PopupPanel>()->Toggle();
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuLayout,
    ::testing::Values(
        MenuState{"Menu", false, [](MainMenuController&) {}},
        MenuState{"Exit", false, [](MainMenuController& m) { Toggle(m, "Exit"); }},
        MenuState{"NoConnection", true, [](MainMenuController& m) { m.CashPanelUI(); }},
        MenuState{"CashTopUp", false, [](MainMenuController& m) { m.CashPanelUI(); }},
        MenuState{"GoldTopUp", false, [](MainMenuController& m) { m.GoldPanelUI(); }},
        MenuState{"Shop", false, [](MainMenuController& m) { m.ShopsUI(); }},
        MenuState{"ShopCongrats", false,
                  [](MainMenuController& m) {
                    // The congratulations panel is checked over the open shop, as a pair.
                    m.ShopsUI();
                    Toggle(m, "ShopCongrats");
                  }},
        MenuState{"Settings", false, [](MainMenuController& m) { Toggle(m, "Settings"); }},
        MenuState{"Options", false,
                  [](MainMenuController& m) {
                    Toggle(m, "Settings");
                    Toggle(m, "Options");
                  }},
        MenuState{"DailyReward", false, [](MainMenuController& m) { m.DailyRewardUI(); }}),
    testing_support::ByName());

}  // namespace
}  // namespace menu_tests
