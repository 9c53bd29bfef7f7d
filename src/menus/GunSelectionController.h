#pragma once
// The gun screen: one gun model at a time with its name, price and three
// bars; previews, buying with cash, the skin row of an owned gun (skins
// bought with gold), top-ups through rewarded views, and the way on to the
// fight through the loading screen.
#include <string>
#include <vector>

#include "menus/GunMaterials.h"
#include "menus/GunsDescriptions.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

class GunSelectionController : public Component {
 public:
  Handle<Text> GunNametxt;
  Handle<Image> Price;
  Handle<GameObject> Select;
  Handle<GameObject> BuySkinBtn;
  Handle<GameObject> Buy;
  Handle<Image> ScopeFiller;
  Handle<Text> Scopetxt;
  Handle<Image> RangeFiller;
  Handle<Text> Rangetxt;
  Handle<Image> FireFiller;
  Handle<Text> Firetxt;
  Handle<Text> Cashtxt;
  Handle<Text> Goldtxt;
  Handle<Slider> LevelSlider;
  Handle<Text> Levelstxt;
  Handle<GameObject> Cashpanel;
  Handle<GameObject> GoldPanel;
  Handle<GameObject> YouDonotHaveEnoughCash;
  Handle<GameObject> BuytheCurrentWeapon;
  Handle<GameObject> LoaidngObj;
  Handle<GameObject> CongretssPanel;
  Handle<GameObject> SkinSelectionPanel;
  std::vector<Handle<GameObject>> SkinsHighligher;
  Handle<Image> skin_img1;
  Handle<Image> skin_img2;
  Handle<Image> skin_img3;
  std::vector<GunsDescriptions> _gunsdescription;
  int GunMaterialNumber = 0;
  std::vector<GunMaterials> _gunMaterials;
  std::vector<Handle<GameObject>> Materialbtn;
  std::vector<Handle<GameObject>> PriceBg;
  std::vector<Handle<Image>> Lockimg;
  std::vector<Handle<Text>> Pricetxt;
  Handle<GameObject> _DoYouWantToBuyCurrentSkin;
  Handle<GameObject> _nothaveenoughGold;
  Handle<GameObject> _CongretsPanel;
  Handle<GameObject> Guns;
  int WeaponIndex = 0;
  Handle<GameObject> InternetConnectivityPanel;
  int panelindex = 0;
  Handle<AudioSource> _audiosource;
  AudioClip* alert = nullptr;
  AudioClip* congrets = nullptr;
  AudioClip* noenoughcash_gold = nullptr;

  // The bomb weapon: not on sale here, carried by every loadout.
  static constexpr int kGrenade = 6;

  void GunProperties(int i);
  void PreviewWeapons(int i);
  void BuyBtn();
  // Charges only for a gun not yet owned that the balance still covers, so
  // a second tap on the accept button costs nothing.
  void BuyingConfirmation();
  void SelectButtonClicked();
  void Nextscene(const std::string& scene);
  void BackButtonClicked();
  void CashPanelUI();
  void GoldPanelUI();
  void AddCashRewarded();
  void AddGoldRewarded();
  void AddCash(int amount);
  void AddGold(int amount);
  void addcash();
  void AddGold();
  void addcashRewardEvent();
  void AddGoldRewardEvent();
  void CashUI();
  void GoldUI();
  void LevelUI();
  bool InternetConnectivity();
  void AudioSource_(AudioClip* clip);
  void material_selection(int skin);
  void SkinBuyBtn();
  void MaterialBuyBtn();
  void SkinsHighlighterUI(int skin);

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  Sequence Filler(Handle<Image> bar, Handle<Text> label, int value);
  // The row of gun i, or null for a gun the screen has no row for.
  const GunsDescriptions* Row(int i) const;
  const GunMaterials* Skins(int i) const;
  bool Owned(int i) const;
  // Shows the panel when connected; otherwise the no-connection notice.
  void OpenTopUpPanel(GameObject* panel);
  // The connection check every rewarded request starts with.
  bool ReadyForRewardedView();
  void Play(AudioClip* clip);
  // The skin row follows the gun drawn last, also when a draw comes while
  // the row still slides (the panel ignores that toggle).
  void ShowSkinRow(bool shown);
  Sequence SkinRowAfterSlide();
  bool skin_row_wanted_ = false;
  SequenceHandle skin_row_sync_;
};
