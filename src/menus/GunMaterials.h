#pragma once
// One gun's skins on the gun screen: the preview model's skinned parts, the
// skins with their gold prices and pictures, and the skin purchase.
#include <vector>

#include "menus/sound.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/ui.h"

struct GunMaterials {
  std::vector<Handle<Renderer>> _skinnedmeshrenderer;
  std::vector<Material*> _GunMaterial;
  std::vector<int> price;
  std::vector<Sprite*> GunselectionSprites;
  sound _sound;

  void GunSkinsStart(Image* first, Image* second, Image* third) const;
  // Skin 0 is owned from the start; owned skins hide their price and lock.
  void CheckingMaterialInitialize(int gun, const std::vector<Handle<Image>>& locks,
                                  const std::vector<Handle<GameObject>>& priceBgs,
                                  const std::vector<Handle<Text>>& priceLabels) const;
  void GunRedrering(int skin) const;
  void MaterialSelection(int gun, int skin, GameObject* buySkinBtn, GameObject* selectBtn) const;
  void MaterialBtnEvent(int gun, int skin, GameObject* confirmation, GameObject* notEnoughGold,
                        GameObject* congratulation, bool connected, GameObject* connectionPanel,
                        GameObject* selectBtn) const;
  // Charges only for a skin not yet owned that the balance still covers, so
  // a second tap on the accept button while its panel closes costs nothing.
  void BuyingMaterialBtn(int gun, int skin, const std::vector<Handle<Image>>& locks,
                         const std::vector<Handle<GameObject>>& priceBgs, GameObject* confirmation,
                         GameObject* congratulation, Text* goldLabel, GameObject* selectBtn,
                         GameObject* buySkinBtn) const;

  int Price(int skin) const;
};
REFLECTED_RECORD(GunMaterials);
