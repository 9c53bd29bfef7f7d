// The settings panel: what it shows from the store, the quality buttons, the
// two switches and their icons, and the sensitivity written every frame.
#include "menus/SettingController.h"

#include <string>

#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/SoundManager.h"
#include "game/menus/menu_session.h"
#include "platform/application.h"
#include "platform/store.h"

namespace menu_tests {
namespace {

// Runs the settings panel inside a started main menu and follows its controls to the widget, to
// the live value in DataManager, SoundManager or QualitySettings, and to the key in Prefs.
// Controls are worked by clicking their buttons or by calling the panel's methods. Quality and the
// two switches change on a press, while the slider is copied once a frame, so its test runs a
// frame before reading the result. Both switches are inverted: 0 is on and 1 is off.
constexpr const char* kPanel = "Canvas/Settings";
constexpr const char* kQuality[] = {"Canvas/Settings/Card/Quality/Low", "Canvas/Settings/Card/Quality/Medium",
                                    "Canvas/Settings/Card/Quality/High"};
constexpr const char* kEffectsIcon = "Canvas/Settings/Card/Sound/Effects/Icon";
constexpr const char* kMusicIcon = "Canvas/Settings/Card/Sound/Music/Icon";

class Settings : public MenuTest {
 protected:
  // Opens the panel as its button does and lets it start.
  void Open(MenuStart start = {}) {
    Start(std::move(start));
    At<Button>("Canvas/Right/Settings")->Click();
    Settle();
    ASSERT_TRUE(Shown(kPanel));
  }
  SettingController& Panel() { return *At<SettingController>(kPanel); }
  // Returns a placeholder for a missing image or sprite, so the comparison fails with a readable
  // text instead of dereferencing null.
  std::string Icon(const char* path) {
    const Image* icon = At<Image>(path);
    return icon && icon->sprite ? icon->sprite->name() : "<none>";
  }
  // Each button's first child is its mark. The digits run Low, Medium, High, so "010" means Medium
  // alone is marked, and the position of the 1 equals the quality level.
  std::string Marked() {
    std::string marks;
    for (const char* button : kQuality) marks += Object(button)->transform().GetChild(0)->gameObject().activeSelf() ? '1' : '0';
    return marks;
  }
  Slider& Look() { return *At<Slider>("Canvas/Settings/Card/Sensitivity/Slider"); }
};

TEST_F(Settings, OnAnEmptyStoreShowMediumQualityTwentyOfFiftyAndBothSwitchesOn) {
  Open();
  EXPECT_EQ(Marked(), "010");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(Look().value(), 20.0f);
  EXPECT_EQ(Look().maxValue(), 50.0f);
  EXPECT_EQ(Icon(kEffectsIcon), "sound_on");
  EXPECT_EQ(Icon(kMusicIcon), "music_on");
}

TEST_F(Settings, ShowTheStoredValues) {
  Open({.before_start = [] {
    Prefs::SetInt("Quality", 2);
    Prefs::SetFloat("Senstivity", 35.0f);
    Prefs::SetInt("SoundFx", 1);
    Prefs::SetInt("MusicFx", 1);
  }});
  EXPECT_EQ(Marked(), "001");
  EXPECT_EQ(Look().value(), 35.0f);
  EXPECT_EQ(Icon(kEffectsIcon), "sound_off");
  EXPECT_EQ(Icon(kMusicIcon), "music_off");
  // The stored 1 also has to hold the music back, not only change the icon.
  EXPECT_FALSE(SoundManager::instance->MenuSounds->isPlaying());
}

TEST_F(Settings, AQualityButtonAppliesAndStoresItsLevel) {
  Open();
  At<Button>(kQuality[0])->Click();
  EXPECT_EQ(Marked(), "100");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(DataManager::instance->Quality, 0);
  EXPECT_EQ(Prefs::GetInt("Quality", -1), 0);
  Panel().SetQuality(2);  // applies without storing
  EXPECT_EQ(Marked(), "001");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // Still 0 from the button: the direct call moved the marks and the engine's level to 2 but left
  // the key.
  EXPECT_EQ(Prefs::GetInt("Quality", -1), 0);
}

TEST_F(Settings, TheEffectsSwitchPressedTwiceIsBackOnWithItsIcon) {
  Open();
  At<Button>("Canvas/Settings/Card/Sound/Effects")->Click();
  EXPECT_EQ(SoundManager::instance->SoundFx, 1);
  EXPECT_EQ(Prefs::GetInt("SoundFx", -1), 1);
  EXPECT_EQ(Icon(kEffectsIcon), "sound_off");
  At<Button>("Canvas/Settings/Card/Sound/Effects")->Click();
  EXPECT_EQ(SoundManager::instance->SoundFx, 0);
  EXPECT_EQ(Prefs::GetInt("SoundFx", -1), 0);
  EXPECT_EQ(Icon(kEffectsIcon), "sound_on");
}

TEST_F(Settings, TheMusicSwitchStopsAndRestartsTheMenuMusic) {
  Open();
  AudioSource& music = *SoundManager::instance->MenuSounds;
  ASSERT_TRUE(music.isPlaying());
  Panel().MusicFx();
  EXPECT_EQ(Prefs::GetInt("MusicFx", -1), 1);
  EXPECT_EQ(Icon(kMusicIcon), "music_off");
  EXPECT_FALSE(music.isPlaying());
  Panel().MusicFx();
  EXPECT_EQ(Icon(kMusicIcon), "music_on");
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(Settings, AnIconNotShowingTheExpectedSpriteStaysWhileTheSwitchFlips) {
  Open();
  Image& icon = *At<Image>(kEffectsIcon);
  Sprite* other = At<Image>(kMusicIcon)->sprite;
  // The icon is swapped only if it shows the sprite expected for the current state. The music
  // sprite does not match, so the image stays while SoundFx still goes from 0 to 1.
  icon.sprite = other;
  Panel().SoundFx();
  EXPECT_EQ(SoundManager::instance->SoundFx, 1);
  EXPECT_EQ(icon.sprite, other);
}

TEST_F(Settings, ASwitchOutsideZeroAndOneIsLeftAlone) {
  Open();
  // 2 matches neither state, so the value and icon stay put and the key is never written, which
  // the fallback -1 shows.
  SoundManager::instance->SoundFx = 2;
  Panel().SoundFx();
  EXPECT_EQ(SoundManager::instance->SoundFx, 2);
  EXPECT_EQ(Prefs::GetInt("SoundFx", -1), -1);
  EXPECT_EQ(Icon(kEffectsIcon), "sound_on");
}

TEST_F(Settings, TheSliderIsStoredAsTheSensitivityEveryFrameWhileThePanelIsActive) {
  Open();
  Look().setValue(42.0f);
  game().RunFrames(1);
  EXPECT_EQ(DataManager::instance->Senstivity, 42.0f) << "what the player's look reads at once";
  EXPECT_EQ(Prefs::GetFloat("Senstivity", 0.0f), 42.0f);
  At<Button>("Canvas/Settings/Card/Ok")->Click();
  Settle();
  ASSERT_FALSE(Shown(kPanel));
  // Code can still move the slider while the panel is hidden; 42 surviving two frames shows that
  // the copying stopped.
  Look().setValue(10.0f);
  game().RunFrames(2);
  EXPECT_EQ(DataManager::instance->Senstivity, 42.0f) << "a closed panel writes nothing";
}

}  // namespace
}  // namespace menu_tests
