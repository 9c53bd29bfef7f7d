/*
 * Loads the stored settings into the panel's widgets at start and sends changes back to the store,
 * the sound manager and the quality settings. Quality and the two switches change on request,
 * while the sensitivity slider is polled every frame. OnStart therefore has to fill the slider
 * before the first poll, or the slider's initial value would replace the stored one.
 */
#include "menus/SettingController.h"

#include <cstddef>

#include "app/DataManager.h"
#include "app/SoundManager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
// Shows `on` or `off` for a switch that reads 0 or 1; any other value keeps
// the icon as it is.
void ShowSwitch(Image* icon, int value, Sprite* on, Sprite* off) {
  if (!icon) return;
  // Zero is the on state.
  if (value == 0) icon->sprite = on;
  if (value == 1) icon->sprite = off;
}

// Flips a 0/1 switch through its setter; the icon changes only when it shows
// the sprite of the state being left.
void Flip(int value, void (SoundManager::*set)(int), Image* icon, Sprite* on, Sprite* off) {
  // The caller passes the value read before the change, so the tests below still describe the
  // state being left. For example, 0 stores 1 and turns the on sprite into the off sprite.
  SoundManager* sound = SoundManager::instance.get();
  if (!sound || (value != 0 && value != 1)) return;
  (sound->*set)(value == 0 ? 1 : 0);
  if (!icon) return;
  if (value == 0 && icon->sprite == on) icon->sprite = off;
  if (value == 1 && icon->sprite == off) icon->sprite = on;
}
}  // namespace

void SettingController::OnStart() {
  const DataManager* store = DataManager::instance.get();
  // Uses SetQuality and not Quality, because the level came from the store and need not be written
  // back.
  if (store) SetQuality(store->Quality);
  if (Slider* slider = SenstivitySlider.get(); slider && store) {
    // The range is set before the value, so a stored sensitivity is not held against an older
    // maximum.
    slider->setMaxValue(store->MaxSenstivity);
    slider->setValue(store->Senstivity);
  }
  if (SoundManager* sound = SoundManager::instance.get()) {
    ShowSwitch(SoundFxImg.get(), sound->SoundFx, SoundOn, SoundOff);
    ShowSwitch(MusicFxImg.get(), sound->MusicFx, MusicOn, MusicOff);
    sound->GameMusic();
  }
}

void SettingController::OnFrame() { SetSenstivtyslider(); }

void SettingController::Quality(int i) {
  SetQuality(i);
  if (DataManager* store = DataManager::instance.get()) store->SetQuality(i);
}

// Applies a level and its marks without storing it. With i = 1 and three buttons, only the mark of
// the second is active; an i that matches no index clears them all. Buttons without a child have
// no mark and are skipped.
void SettingController::SetQuality(int i) {
  for (std::size_t b = 0; b < _quality.size(); ++b) {
    Button* button = _quality[b].get();
    if (!button || button->transform().childCount() == 0) continue;
    button->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(b) == i);
  }
  QualitySettings::SetQualityLevel(i);
}

void SettingController::SoundFx() {
  if (const SoundManager* sound = SoundManager::instance.get())
    Flip(sound->SoundFx, &SoundManager::SetSoundFx, SoundFxImg.get(), SoundOn, SoundOff);
}

void SettingController::MusicFx() {
  SoundManager* sound = SoundManager::instance.get();
  if (!sound) return;
  Flip(sound->MusicFx, &SoundManager::SetMusicFx, MusicFxImg.get(), MusicOn, MusicOff);
  // Called after the flip, so the music is handled under the new switch value.
  sound->GameMusic();
}

void SettingController::SetSenstivtyslider() {
  DataManager* store = DataManager::instance.get();
  if (const Slider* slider = SenstivitySlider.get(); slider && store) store->SetSenstivity(slider->value());
}

REFLECT_TYPE(SettingController) {
  using S = SettingController;
  type.Field("_quality", &S::_quality)
      .Field("SoundFxImg", &S::SoundFxImg)
      .Field("SoundOn", &S::SoundOn)
      .Field("SoundOff", &S::SoundOff)
      .Field("MusicFxImg", &S::MusicFxImg)
      .Field("MusicOn", &S::MusicOn)
      .Field("MusicOff", &S::MusicOff)
      .Field("SenstivitySlider", &S::SenstivitySlider)
      .Operation("Quality", &S::Quality)
      .Operation("SetQuality", &S::SetQuality)
      .Operation("SoundFx", &S::SoundFx)
      .Operation("MusicFx", &S::MusicFx)
      .Operation("SetSenstivtyslider", &S::SetSenstivtyslider);
}
