/*
 * Connects menu screens to the shared store and sound manager. Payouts read the current balance,
 * add to it and write it through the store's setter, and the display helpers read the store again,
 * so a screen pays first and refreshes afterwards.
 */
#include "menus/MenuScreen.h"

#include "app/DataManager.h"
#include "app/SoundManager.h"
#include "menus/ScreenWidgets.h"
#include "platform/application.h"
#include "platform/format.h"

namespace menus {

DataManager* Store() { return DataManager::instance.get(); }

void PayCash(int amount) {
  if (DataManager* store = Store()) store->SetCash(store->Cash + amount);
}

void PayGold(int amount) {
  if (DataManager* store = Store()) store->SetGold(store->Gold + amount);
}

void ShowCash(Text* label) {
  if (const DataManager* store = Store()) SetLabel(label, Format::Str(store->Cash));
}

void ShowGold(Text* label) {
  if (const DataManager* store = Store()) SetLabel(label, Format::Str(store->Gold));
}

void ShowProgress(Slider* slider, Text* label) {
  const DataManager* store = Store();
  if (!store) return;
  float done = static_cast<float>(store->NoOfLevelsCompleted);
  float most = static_cast<float>(store->MaxLevels);
  if (slider) {
    // The maximum goes in before the value, so the value is not measured against the previous
    // limit. Both are then read back, which keeps the label in agreement with the slider.
    slider->setMaxValue(most);
    slider->setValue(done);
    done = slider->value();
    most = slider->maxValue();
  }
  SetLabel(label, Format::Str(done) + "/" + Format::Str(most));
}

bool EffectsOn() {
  const SoundManager* sound = SoundManager::instance.get();
  // Zero means on here, and a missing sound manager counts as off.
  return sound && sound->SoundFx == 0;
}

void PlayEffect(AudioSource* source, AudioClip* clip) {
  if (source && EffectsOn()) source->PlayOneShot(clip);
}

bool Connected(AudioSource* source, AudioClip* alert) {
  if (Application::internetReachability() != NetworkReachability::NotReachable) return true;
  // Played without asking EffectsOn, so the alert sounds even with effects switched off.
  if (source) source->PlayOneShot(alert);
  return false;
}

}  // namespace menus
