/*
 * Keeps a gun's skin ownership and chosen skin in Prefs and brings the screen's widgets in line
 * with them. A purchase takes two steps: MaterialBtnEvent opens the panel that fits the connection
 * and the balance, and BuyingMaterialBtn, once confirmed, checks again and charges. The record
 * itself is not changed by any of this: its methods are const, and the caller passes in the gun
 * number and the widgets on each call.
 */
#include "menus/GunMaterials.h"

#include <string>

#include "app/DataManager.h"
#include "menus/ScreenWidgets.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

std::string OwnedKey(int gun, int skin) { return "Material" + Format::Str(gun) + Format::Str(skin); }
// GunSelectionController builds this same key on its own, so the spelling has to stay identical in
// both files.
std::string ChosenKey(int gun) { return "MaterialNuber" + Format::Str(gun); }

// Gives null for an index outside the list just as for a handle whose object is gone, so a widget
// list may be shorter than the skin list.
template <class T>
T* At(const std::vector<Handle<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

GameObject* ObjectOf(Image* image) { return image ? &image->gameObject() : nullptr; }

// Leaves the image as it is when the list has no sprite at that index.
void SetSprite(Image* image, const std::vector<Sprite*>& sprites, std::size_t index) {
  if (image && index < sprites.size()) image->sprite = sprites[index];
}

}  // namespace

// Gives 0 for an index outside the list instead of reading past its end.
int GunMaterials::Price(int skin) const {
  if (skin < 0 || skin >= static_cast<int>(price.size())) return 0;
  return price[static_cast<std::size_t>(skin)];
}

void GunMaterials::GunSkinsStart(Image* first, Image* second, Image* third) const {
  SetSprite(first, GunselectionSprites, 0);
  SetSprite(second, GunselectionSprites, 1);
  SetSprite(third, GunselectionSprites, 2);
}

void GunMaterials::CheckingMaterialInitialize(int gun, const std::vector<Handle<Image>>& locks,
                                              const std::vector<Handle<GameObject>>& priceBgs,
                                              const std::vector<Handle<Text>>& priceLabels) const {
  // Granted before the loop reads the flags, so skin 0 is drawn without lock or price on the very
  // first visit too.
  if (Prefs::GetInt(OwnedKey(gun, 0), 0) == 0) Prefs::SetInt(OwnedKey(gun, 0), 1);
  for (int s = 0; s < static_cast<int>(_GunMaterial.size()); ++s) {
    const int owned = Prefs::GetInt(OwnedKey(gun, s), 0);
    if (owned == 1) {
      menus::Show(At(priceBgs, s), false);
      menus::Show(ObjectOf(At(locks, s)), false);
    } else if (owned == 0) {
      menus::Show(At(priceBgs, s), true);
      menus::Show(ObjectOf(At(locks, s)), true);
      menus::SetLabel(At(priceLabels, s), Format::Str(Price(s)));
    }
  }
  Log::Info(Format::Str(Prefs::GetInt(ChosenKey(gun), 0)));
}

// Changes only the look of the preview model; nothing is saved. All the gun's parts get the same
// material, and an index outside the list leaves them as they were.
void GunMaterials::GunRedrering(int skin) const {
  if (skin < 0 || skin >= static_cast<int>(_GunMaterial.size())) {
    Log::Warning("No skin " + Format::Str(skin) + " to show; the gun keeps its look.");
    return;
  }
  Material* material = _GunMaterial[static_cast<std::size_t>(skin)];
  for (const Handle<Renderer>& renderer : _skinnedmeshrenderer) {
    if (Renderer* r = renderer.get()) r->setSharedMaterial(material);
  }
}

void GunMaterials::MaterialSelection(int gun, int skin, GameObject* buySkinBtn, GameObject* selectBtn) const {
  Prefs::SetInt(ChosenKey(gun), skin);
  const int owned = Prefs::GetInt(OwnedKey(gun, skin), 0);
  // One button replaces the other: buy for a skin not owned, select for an owned one.
  if (owned == 0) {
    menus::Show(selectBtn, false);
    menus::Show(buySkinBtn, true);
  } else if (owned == 1) {
    menus::Show(selectBtn, true);
    menus::Show(buySkinBtn, false);
  }
  GunRedrering(skin);
}

// Opens one panel per press (connection, confirmation or not enough gold) and charges nothing; the
// payment waits for BuyingMaterialBtn.
void GunMaterials::MaterialBtnEvent(int /*gun*/, int skin, GameObject* confirmation, GameObject* notEnoughGold,
                                    GameObject* /*congratulation*/, bool connected, GameObject* connectionPanel,
                                    GameObject* /*selectBtn*/) const {
  if (!connected) {
    menus::TogglePanel(connectionPanel);
    _sound.Play(_sound.alert);
    return;
  }
  const DataManager* store = DataManager::instance.get();
  // A balance equal to the price is enough: 50 gold covers a 50-gold skin.
  if (store && store->Gold >= Price(skin)) {
    menus::TogglePanel(confirmation);
    return;
  }
  menus::TogglePanel(notEnoughGold);
  _sound.Play(_sound.noenoughcash_gold);
}

void GunMaterials::BuyingMaterialBtn(int gun, int skin, const std::vector<Handle<Image>>& locks,
                                     const std::vector<Handle<GameObject>>& priceBgs, GameObject* confirmation,
                                     GameObject* congratulation, Text* goldLabel, GameObject* selectBtn,
                                     GameObject* buySkinBtn) const {
  DataManager* store = DataManager::instance.get();
  // Read before the flag is written below, which is what turns a repeated call into a refusal.
  const bool owned = Prefs::GetInt(OwnedKey(gun, skin), 0) != 0;
  if (!store || owned || store->Gold < Price(skin)) {
    Log::Info("Skin " + Format::Str(skin) + " of gun " + Format::Str(gun) + " is owned or out of reach: no charge");
    return;
  }
  Prefs::SetInt(OwnedKey(gun, skin), 1);
  // Buying also chooses: the new skin becomes the gun's saved one without a separate press.
  Prefs::SetInt(ChosenKey(gun), skin);
  Log::Info(Format::Str(skin));
  menus::Show(At(priceBgs, skin), false);
  menus::Show(ObjectOf(At(locks, skin)), false);
  store->SetGold(store->Gold - Price(skin));
  // Written after the charge, so the label shows what is left.
  menus::SetLabel(goldLabel, Format::Str(store->Gold));
  menus::Show(buySkinBtn, false);
  if (selectBtn && !selectBtn->activeSelf()) selectBtn->SetActive(true);
  // These flip the panels rather than set them, so the code counts on the confirmation being open
  // and the congratulation closed at this point.
  menus::TogglePanel(confirmation);
  menus::TogglePanel(congratulation);
  _sound.Play(_sound.congrets);
}

REFLECT_TYPE(GunMaterials) {
  type.Field("_skinnedmeshrenderer", &GunMaterials::_skinnedmeshrenderer)
      .Field("_GunMaterial", &GunMaterials::_GunMaterial)
      .Field("price", &GunMaterials::price)
      .Field("GunselectionSprites", &GunMaterials::GunselectionSprites)
      .Field("_sound", &GunMaterials::_sound);
}
