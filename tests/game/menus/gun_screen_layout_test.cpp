// The gun screen keeps the layout rule at every landscape shape: nothing
// overlaps, the banner and MREC places stay clear, in each of its states.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/menus/gun_screen.h"
#include "support/layout_check.h"

namespace menus_tests {
namespace {

using testing_support::ScreenSize;

// A state of the screen: what brings it about from a fresh store.
struct ScreenState {
  const char* name;
  void (*enter)(GunSelectionController&);
};

void Toggle(const Handle<GameObject>& panel) { panel->GetComponent<PopupPanel>()->Toggle(); }

const ScreenState kStates[] = {
    {"owned gun", [](GunSelectionController&) {}},
    {"unowned gun", [](GunSelectionController& s) { s.PreviewWeapons(5); }},
    {"locked skin picked", [](GunSelectionController& s) { s.material_selection(2); }},
    {"cash panel", [](GunSelectionController& s) { Toggle(s.Cashpanel); }},
    {"gold panel", [](GunSelectionController& s) { Toggle(s.GoldPanel); }},
    {"gun confirmation", [](GunSelectionController& s) { Toggle(s.BuytheCurrentWeapon); }},
    {"not enough cash", [](GunSelectionController& s) { Toggle(s.YouDonotHaveEnoughCash); }},
    {"gun bought", [](GunSelectionController& s) { Toggle(s.CongretssPanel); }},
    {"skin confirmation", [](GunSelectionController& s) { Toggle(s._DoYouWantToBuyCurrentSkin); }},
    {"not enough gold", [](GunSelectionController& s) { Toggle(s._nothaveenoughGold); }},
    {"skin bought", [](GunSelectionController& s) { Toggle(s._CongretsPanel); }},
    {"no connection", [](GunSelectionController& s) { Toggle(s.InternetConnectivityPanel); }},
    {"loading", [](GunSelectionController& s) { s.Nextscene("GamePlay"); }},
};

class GunScreenLayout : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(GunScreenLayout, KeepsTheRuleInEveryState) {
  for (const ScreenState& state : kStates) {
    GunScreen gun;
    testing_support::UseScreen(GetParam());  // a session starts on its default screen
    gun.Settle();
    state.enter(gun.screen());
    gun.Settle();
    EXPECT_THAT(testing_support::LayoutProblems(), ::testing::IsEmpty()) << state.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Landscape, GunScreenLayout, ::testing::ValuesIn(testing_support::kLandscapeScreens),
                         [](const ::testing::TestParamInfo<ScreenSize>& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace menus_tests
