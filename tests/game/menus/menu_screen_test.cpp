// The steps every menu screen shares: the progress line with and without its
// slider, and the sounds gated by the effects switch and the connection.
#include <gmock/gmock.h>

#include "app/DataManager.h"
#include "app/SoundManager.h"
#include "engine/runtime/application_state.h"
#include "game/level/level_world.h"
#include "menus/MenuScreen.h"

namespace menus_tests {
namespace {

using ::testing::ElementsAre;

// Calls the functions in menus directly, with no running menu, and checks the widgets and the list
// of sounds they leave behind. The fixture gives each test a sound manager and an audio source,
// but a store exists only where a test calls NewStore. That call has to come first, because the
// functions take no store argument.
class MenuScreenSteps : public level_tests::LevelWorld {
 protected:
  MenuScreenSteps() {
    sound = &Object("Sound").AddComponent<SoundManager>();
    source = &AddAudioSource(Object("Screen"));
  }
  DataManager& NewStore(int completed) {
    DataManager& store = Object("Store").AddComponent<DataManager>();
    store.SetNoOfLevelsCompleted(completed);
    return store;
  }

  SoundManager* sound = nullptr;
  AudioSource* source = nullptr;
};

// With 12 levels stored and a maximum of 10, the slider clamps to 10 and the label is written from
// the slider, so it reads 10/10 and not 12/10.
TEST_F(MenuScreenSteps, ProgressReadsTheLabelBackFromTheSlider) {
  NewStore(12);
  Slider& slider = Object("Progress").AddComponent<Slider>();
  Text& label = NewText("Levels");
  menus::ShowProgress(&slider, &label);
  EXPECT_EQ(slider.maxValue(), 10.0f);
  EXPECT_EQ(slider.value(), 10.0f) << "the slider holds the count within its range";
  EXPECT_EQ(label.text(), "10/10");
}

TEST_F(MenuScreenSteps, ProgressWithoutASliderStillShowsTheStoredCount) {
  NewStore(3);
  Text& label = NewText("Levels");
  menus::ShowProgress(nullptr, &label);
  EXPECT_EQ(label.text(), "3/10");
}

TEST_F(MenuScreenSteps, WithoutAStoreNoWidgetIsWritten) {
  Slider& slider = Object("Progress").AddComponent<Slider>();
  Text& progress = NewText("Levels");
  Text& cash = NewText("Cash");
  const float before = slider.maxValue();
  menus::ShowProgress(&slider, &progress);
  menus::ShowCash(&cash);
  menus::PayGold(50);
  EXPECT_EQ(slider.maxValue(), before);
  EXPECT_EQ(progress.text(), "");
  EXPECT_EQ(cash.text(), "");
}

TEST_F(MenuScreenSteps, EffectsPlayOnlyWhileTheSwitchIsOn) {
  // The switch is inverted: 1 silences effects and 0 lets them play.
  sound->SoundFx = 1;
  menus::PlayEffect(source, Clip("tap"));
  EXPECT_TRUE(played->empty());
  sound->SoundFx = 0;
  menus::PlayEffect(source, Clip("tap"));
  // A null source is skipped, so "lost" is absent from the exact list below.
  menus::PlayEffect(nullptr, Clip("lost"));
  EXPECT_THAT(SoundsFrom(0), ElementsAre("tap"));
}

TEST_F(MenuScreenSteps, OfflineTheAlertPlaysWhateverTheSwitch) {
  engine::AppState().offline = true;
  sound->SoundFx = 1;
  EXPECT_FALSE(menus::Connected(source, Clip("alert")));
  // Without a source the answer is still false but no sound is added, which leaves a single alert
  // in the list.
  EXPECT_FALSE(menus::Connected(nullptr, Clip("alert")));
  EXPECT_THAT(SoundsFrom(0), ElementsAre("alert"));
}

}  // namespace
}  // namespace menus_tests
