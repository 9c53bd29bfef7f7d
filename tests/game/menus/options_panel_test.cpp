// The OPTIONS panel of the settings card: opened and closed by its buttons,
// each row stepping its option through every choice, stored at once and
// shown again from the store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameOptions.h"
#include "game/menus/menu_session.h"
#include "menus/OptionRow.h"
#include "platform/application.h"
#include "platform/store.h"

namespace menu_tests {
namespace {

// Drives the options panel through the real menu: a test starts a headless run, clicks through
// Settings to Options, presses value buttons and compares the row's text with the stored number.
// GameOptions supplies the expected keys, choice counts and defaults, so the loops over rows
// follow its table. Open has to run first, since lookups by path need the started game, and values
// that should already be stored at the start go in through before_start.
constexpr const char* kPanel = "Canvas/Options";

class OptionsPanel : public MenuTest {
 protected:
  void Open(MenuStart start = {}) {
    Start(std::move(start));
    // Each click starts a slide, so the helper settles before it uses the next panel.
    At<Button>("Canvas/Right/Settings")->Click();
    Settle();
    At<Button>("Canvas/Settings/Card/Options")->Click();
    Settle();
    ASSERT_TRUE(Shown(kPanel));
  }
  // Children without an OptionRow are skipped. The card's child order is kept because the first
  // test compares it with the order of GameOptions::All().
  std::vector<OptionRow*> Rows() {
    std::vector<OptionRow*> rows;
    const Transform& card = Object(std::string(kPanel) + "/Card")->transform();
    for (int i = 0; i < card.childCount(); ++i)
      if (OptionRow* row = card.GetChild(i)->gameObject().GetComponent<OptionRow>()) rows.push_back(row);
    return rows;
  }
  static std::string Shows(OptionRow& row) { return row.valueText ? row.valueText->text() : "<no text>"; }
  static Button& ValueButton(OptionRow& row) {
    return *row.transform().Find("Value")->gameObject().GetComponent<Button>();
  }
};

TEST_F(OptionsPanel, HoldsARowForEveryOptionShowingItsDefaultOnAnEmptyStore) {
  Open();
  std::vector<std::string> keys;
  for (OptionRow* row : Rows()) {
    keys.push_back(row->key);
    const GameOptions::Option& option = *GameOptions::Find(row->key);
    EXPECT_EQ(static_cast<int>(row->choices.size()), option.choices) << row->key;
    EXPECT_EQ(Shows(*row), row->choices[static_cast<std::size_t>(option.defaultValue)]) << row->key;
  }
  std::vector<std::string> expected;
  for (const GameOptions::Option& option : GameOptions::All()) expected.emplace_back(option.key);
  EXPECT_EQ(keys, expected);
}

TEST_F(OptionsPanel, EachPressStoresTheNextChoiceAndTheLastWrapsToTheFirst) {
  Open();
  for (OptionRow* row : Rows()) {
    SCOPED_TRACE(row->key);
    const int choices = static_cast<int>(row->choices.size());
    int expected = GameOptions::Find(row->key)->defaultValue;
    // One press per choice goes full circle: with three choices and a default of 0, the expected
    // values are 1, 2, 0.
    for (int press = 0; press < choices; ++press) {
      ValueButton(*row).Click();
      expected = (expected + 1) % choices;
      // The fallback of -1 tells a key that was never written from a stored choice 0.
      EXPECT_EQ(Prefs::GetInt(row->key, -1), expected);
      EXPECT_EQ(Shows(*row), row->choices[static_cast<std::size_t>(expected)]);
    }
  }
}

TEST_F(OptionsPanel, ShowsTheStoredChoicesAndReadsAnUnknownValueAsTheDefault) {
  Open({.before_start = [] {
    Prefs::SetInt("Opt.FrameCap", 2);
    // 7 is outside the option's choices, so the row shows its default, ON.
    Prefs::SetInt("Opt.Vibration", 7);
    Prefs::SetFloat("Opt.Palette", 1.0f);
  }});
  EXPECT_EQ(Label("Canvas/Options/Card/FrameCap/Value/Text"), "30 FPS");
  EXPECT_EQ(Label("Canvas/Options/Card/Vibration/Value/Text"), "ON");
  EXPECT_EQ(Label("Canvas/Options/Card/Palette/Value/Text"), "STANDARD") << "a float is not the option's int";
  EXPECT_EQ(Application::frameCap(), 30) << "a stored cap holds from the start";
}

TEST_F(OptionsPanel, TheFrameCapAppliesAtOnce) {
  Open();
  EXPECT_EQ(Application::frameCap(), 0);
  // No frame runs between the click and the check, so the click itself has to set the cap: 0, then
  // 60, then 30.
  At<Button>("Canvas/Options/Card/FrameCap/Value")->Click();
  EXPECT_EQ(Application::frameCap(), 60);
  At<Button>("Canvas/Options/Card/FrameCap/Value")->Click();
  EXPECT_EQ(Application::frameCap(), 30);
}

TEST_F(OptionsPanel, OkAndTheBackKeyCloseItOverTheSettingsCard) {
  Open();
  At<Button>("Canvas/Options/Card/Ok")->Click();
  Settle();
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_TRUE(Shown("Canvas/Settings"));
  At<Button>("Canvas/Settings/Card/Options")->Click();
  Settle();
  PressBack();
  Settle();
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_TRUE(Shown("Canvas/Settings")) << "the back key closes the top panel only";
}

}  // namespace
}  // namespace menu_tests
