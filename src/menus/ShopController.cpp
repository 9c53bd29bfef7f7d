/*
 * Carries out the shop's unlock purchases by writing preference keys, then reports the result.
 * Each result method opens its share of the content first and ends in Finish, which sets the
 * message, closes the shop if it is showing, toggles the congratulations and plays the sound. The
 * panels Finish uses are looked up in OnStart.
 */
#include "menus/ShopController.h"

#include "app/DataManager.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/store.h"

namespace {
// The mode index in the level keys runs over 0 and 1.
constexpr int kModes = 2;

// Stores 1 under a key that reads 0; any other value stays.
void Open(const std::string& key) {
  if (Prefs::GetInt(key, 0) == 0) Prefs::SetInt(key, 1);
}
}  // namespace

void ShopController::OnStart() {
  ThisPanel = GetComponent<PopupPanel>();
  if (GameObject* congrats = Shop_congrets_panel.get()) ShopCongretsPanel = congrats->GetComponent<PopupPanel>();
}

void ShopController::UnLockAllGameResult() {
  // Written only when the flag is still 0, in the same way as Open treats its keys.
  if (DataManager* store = DataManager::instance.get(); store && store->Noads == 0) store->SetNoAds(1);
  OpenLevels();
  OpenGunsAndSkins();
  Finish(allGame_st);
}

void ShopController::UnlockAllLevelsResult() {
  OpenLevels();
  Finish(all_levels_st);
}

void ShopController::UnlockAllGunsResult() {
  OpenGunsAndSkins();
  Finish(all_guns_st);
}

void ShopController::OpenLevels() {
  for (int m = 0; m < kModes; ++m) {
    // The key is the mode followed by the level, both counted from 0: mode 1, level 12 gives
    // "Levels112". The mode is a single digit, so the two numbers cannot run into each other.
    for (int j = 0; j < NoOfLevels; ++j) Open("Levels" + Format::Str(m) + Format::Str(j));
  }
}

void ShopController::OpenGunsAndSkins() {
  for (int k = 0; k < NoOfGuns; ++k) Open("Guns" + Format::Str(k));
  for (int g = 0; g < NoOfGuns; ++g) {
    // Each gun has its own set of skin keys. With 3 guns and 4 skins this covers 12 keys, from
    // "Material00" to "Material23".
    for (int s = 0; s < NoOfSkins; ++s) Open("Material" + Format::Str(g) + Format::Str(s));
  }
}

void ShopController::Finish(const std::string& message) {
  // The text is set before the congratulations panel is toggled, so it does not open with an
  // earlier message.
  if (Text* label = Shop_congrets_txt.get()) label->setText(message);
  // A purchase can complete after the shop was closed; closing it is what the
  // toggle is for, so a closed shop stays closed.
  if (PopupPanel* shop = ThisPanel.get(); shop && shop->isShown()) shop->Toggle();
  if (PopupPanel* congrats = ShopCongretsPanel.get()) congrats->Toggle();
  if (AudioSource* source = _audiosource.get()) source->PlayOneShot(congrets);
}

REFLECT_TYPE(ShopController) {
  using S = ShopController;
  type.Field("NoOfLevels", &S::NoOfLevels)
      .Field("NoOfGuns", &S::NoOfGuns)
      .Field("NoOfSkins", &S::NoOfSkins)
      .Field("Shop_congrets_panel", &S::Shop_congrets_panel)
      .Field("ThisPanel", &S::ThisPanel)
      .Field("ShopCongretsPanel", &S::ShopCongretsPanel)
      .Field("Shop_congrets_txt", &S::Shop_congrets_txt)
      .Field("allGame_st", &S::allGame_st)
      .Field("all_levels_st", &S::all_levels_st)
      .Field("all_guns_st", &S::all_guns_st)
      .Field("_audiosource", &S::_audiosource)
      .Field("congrets", &S::congrets)
      .Operation("UnLockAllGameResult", &S::UnLockAllGameResult)
      .Operation("UnlockAllLevelsResult", &S::UnlockAllLevelsResult)
      .Operation("UnlockAllGunsResult", &S::UnlockAllGunsResult);
}
