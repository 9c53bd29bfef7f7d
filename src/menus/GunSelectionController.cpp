/*
 * Runs the gun screen: previewing guns, buying guns and skins, and topping up cash and gold.
 * Ownership and the chosen skins live in Prefs, while WeaponIndex and GunMaterialNumber tell the
 * buttons which gun and skin they act on. BuyBtn only picks a panel; BuyingConfirmation checks
 * again and charges, and skins follow the same two steps through GunMaterials. Opening, previewing
 * and buying all redraw through GunProperties. Rewarded views put a handler on a shared event, and
 * this screen's handlers pay first and then refresh the balance.
 */
#include "menus/GunSelectionController.h"

#include <algorithm>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "app/SoundManager.h"
#include "menus/MenuScreen.h"
#include "menus/ScreenWidgets.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {

constexpr float kBarSeconds = 0.2f;

// One flag per gun: 1 when owned, 0 or unset when not.
std::string GunKey(int gun) { return "Guns" + Format::Str(gun); }

// The add-gold notification's handler, apart from the request of the same name.
constexpr auto kAddGoldHandler = static_cast<void (GunSelectionController::*)()>(&GunSelectionController::AddGold);

// Writes only when the flag is unset or 0, so later visits to the screen change nothing.
void OwnIfUnset(int gun) {
  if (Prefs::GetInt(GunKey(gun), 0) == 0) Prefs::SetInt(GunKey(gun), 1);
}

}  // namespace

// Null stands for a gun that is not on the screen; callers use this as their range check before
// touching anything else.
const GunsDescriptions* GunSelectionController::Row(int i) const {
  if (i < 0 || i >= static_cast<int>(_gunsdescription.size())) return nullptr;
  return &_gunsdescription[static_cast<std::size_t>(i)];
}

// The skin list may be shorter than the gun list: a gun without an entry gives null, and its skin
// steps are skipped.
const GunMaterials* GunSelectionController::Skins(int i) const {
  if (i < 0 || i >= static_cast<int>(_gunMaterials.size())) return nullptr;
  return &_gunMaterials[static_cast<std::size_t>(i)];
}

bool GunSelectionController::Owned(int i) const { return Prefs::GetInt(GunKey(i), 0) == 1; }

void GunSelectionController::Play(AudioClip* clip) {
  if (AudioSource* source = _audiosource.get()) source->PlayOneShot(clip);
}

// --- start-up and lifetime -------------------------------------------------

void GunSelectionController::OnStart() {
  _audiosource = GetComponent<AudioSource>();
  if (SoundManager* music = SoundManager::instance.get()) music->GameMusic();
  // Gun 0 and the grenade are granted before GunProperties reads ownership; otherwise they would
  // be drawn with a price on a first visit.
  OwnIfUnset(0);
  OwnIfUnset(kGrenade);
  DataManager* store = menus::Store();
  // The number comes from saved data, so it is checked against the rows below before it is used as
  // an index.
  int gun = store ? store->GunNumber : 0;
  if (!Row(gun)) {
    Log::Warning("The stored gun " + Format::Str(gun) + " is not on the gun screen; it opens on gun 0.");
    gun = 0;
  }
  // Buying and skins act on the gun the screen opens on.
  WeaponIndex = gun;
  GunProperties(gun);
  // Switches on the opening gun's model and leaves the others as they stand; hiding the rest is
  // done in PreviewWeapons. The child count is checked because there may be fewer models than
  // rows.
  if (GameObject* models = Guns.get(); models && gun < models->transform().childCount())
    models->transform().GetChild(gun)->gameObject().SetActive(true);
  CashUI();
  GoldUI();
  LevelUI();
}

// These events are static and do not belong to this screen, so each handler added here must be
// removed in OnDisabled with the same arguments, or it would stay registered while the screen is
// off.
void GunSelectionController::OnEnabled() {
  AdsCaller::_addcash.Add(this, &GunSelectionController::addcash);
  AdsCaller::_addGold.Add(this, kAddGoldHandler);
}

void GunSelectionController::OnDisabled() {
  AdsCaller::_addcash.Remove(this, &GunSelectionController::addcash);
  AdsCaller::_addGold.Remove(this, kAddGoldHandler);
}

// The ads object may be gone before this screen at teardown, so its absence is accepted.
void GunSelectionController::OnDestroyed() {
  if (ApplovinMasterScript* ads = ApplovinMasterScript::instance.get()) ads->HideMrec();
}

// --- drawing and previewing ------------------------------------------------

void GunSelectionController::GunProperties(int i) {
  // A gun without a row is refused before any widget changes, so the screen keeps showing the
  // previous gun whole.
  const GunsDescriptions* row = Row(i);
  if (!row) {
    Log::Warning("The gun screen has no gun " + Format::Str(i) + " to show.");
    return;
  }
  menus::SetLabel(GunNametxt.get(), row->GunName);
  const GunMaterials* skins = Skins(i);
  // The tag is shown and hidden as one object; the number itself goes to the text on its first
  // child.
  GameObject* tag = Price ? &Price->gameObject() : nullptr;
  // Put away for owned and unowned guns alike. It comes back through material_selection, when the
  // skin picked there is not owned yet.
  menus::Show(BuySkinBtn.get(), false);
  if (Owned(i)) {
    menus::Show(tag, false);
    menus::Show(Select.get(), true);
    menus::Show(Buy.get(), false);
    if (skins) skins->GunSkinsStart(skin_img1.get(), skin_img2.get(), skin_img3.get());
    ShowSkinRow(true);
  } else {
    ShowSkinRow(false);
    menus::Show(tag, true);
    if (tag && tag->transform().childCount() > 0)
      menus::SetLabel(tag->transform().GetChild(0)->gameObject().GetComponent<Text>(), Format::Str(row->GunPrice));
    menus::Show(Select.get(), false);
    menus::Show(Buy.get(), true);
  }
  // The three bars run side by side over the next frames; the rest of the redraw does not wait for
  // them.
  StartSequence(Filler(ScopeFiller, Scopetxt, row->scope));
  StartSequence(Filler(FireFiller, Firetxt, row->fire));
  StartSequence(Filler(RangeFiller, Rangetxt, row->range));
  // The key matches ChosenKey in GunMaterials.cpp; a gun with no saved choice falls back to skin
  // 0.
  const int skin = Prefs::GetInt("MaterialNuber" + Format::Str(i), 0);
  if (skins) {
    // The lock and price widgets are shared by all guns, so they are redrawn for the gun now on
    // show.
    skins->CheckingMaterialInitialize(i, Lockimg, PriceBg, Pricetxt);
    skins->GunRedrering(skin);
  }
  SkinsHighlighterUI(skin);
  if (DataManager* store = menus::Store()) store->SetGunNumber(i);
}

void GunSelectionController::ShowSkinRow(bool shown) {
  // The wish is stored before anything else, because a sliding panel is not toggled here. If a
  // second gun is previewed during the same slide, only this value changes, and the sequence
  // already waiting reads the latest one.
  skin_row_wanted_ = shown;
  GameObject* row = SkinSelectionPanel.get();
  const PopupPanel* popup = row ? row->GetComponent<PopupPanel>() : nullptr;
  if (popup && popup->isSliding()) {
    // At most one sequence waits at a time; two of them could each toggle the panel and cancel
    // each other out.
    if (!IsSequenceRunning(skin_row_sync_)) skin_row_sync_ = StartSequence(SkinRowAfterSlide());
    return;
  }
  // TogglePanel flips the state, so it is called only when the state differs from the wish.
  if (menus::PanelShown(row) != shown) menus::TogglePanel(row);
}

Sequence GunSelectionController::SkinRowAfterSlide() {
  // Looks once per frame until the slide is over, then compares where the panel came to rest with
  // the latest wish. For example, a panel that slid open while the wish turned to hidden is
  // toggled once. The panel is fetched anew after each wait, since it may be destroyed in between.
  for (;;) {
    co_await NextFrame();
    GameObject* row = SkinSelectionPanel.get();
    const PopupPanel* popup = row ? row->GetComponent<PopupPanel>() : nullptr;
    if (!popup) co_return;
    if (popup->isSliding()) continue;
    if (popup->isShown() != skin_row_wanted_) menus::TogglePanel(row);
    co_return;
  }
}

// Each bar eases from wherever it stands; an earlier run on the same bar is
// left going, as the bars were always drawn.
Sequence GunSelectionController::Filler(Handle<Image> bar, Handle<Text> label, int value) {
  // Without a bar the label is not written either, as its text is read back from the bar.
  if (!bar) co_return;
  const float start = bar->fillAmount();
  const float end = static_cast<float>(value) / 100.0f;
  float t = 0.0f;
  do {
    // Fetched again on each pass: the image may have been destroyed while the sequence was
    // suspended.
    Image* image = bar.get();
    if (!image) co_return;
    t += Time::deltaTime() / kBarSeconds;
    // A bar at 0.4 heading for a value of 80 stands at 0.6 after 0.1 s, half of kBarSeconds. The
    // clamp makes a long frame that carries t past 1 stop at the target instead of overshooting.
    image->setFillAmount(start + std::clamp(t, 0.0f, 1.0f) * (end - start));
    menus::SetLabel(label.get(), Format::Str(image->fillAmount() * 100.0f) + "%");
    co_await NextFrame();
  } while (t < 1.0f);
}

// An unlisted gun is turned away before anything is touched, so WeaponIndex keeps pointing at a
// gun with a row.
void GunSelectionController::PreviewWeapons(int i) {
  if (!Row(i)) {
    Log::Warning("No gun " + Format::Str(i) + " to preview.");
    return;
  }
  GunProperties(i);
  if (GameObject* models = Guns.get()) {
    const Transform& parent = models->transform();
    // Child c is taken as the model of gun c, so the order of the models under Guns has to match
    // the order of the rows. All the others are switched off in the same pass.
    for (int c = 0; c < parent.childCount(); ++c) parent.GetChild(c)->gameObject().SetActive(c == i);
  }
  // From here on the buy and skin buttons act on this gun.
  WeaponIndex = i;
  if (DataManager* store = menus::Store()) store->SetGunNumber(i);
}

// --- buying a gun ----------------------------------------------------------

void GunSelectionController::BuyBtn() {
  // Takes no money: it only decides which panel answers the press.
  const GunsDescriptions* row = Row(WeaponIndex);
  DataManager* store = menus::Store();
  // A gun that is already owned makes the press do nothing.
  if (!row || !store || Prefs::GetInt(GunKey(WeaponIndex), 0) != 0) return;
  // Cash equal to the price is enough: 500 buys a gun that costs 500.
  if (store->Cash < row->GunPrice) {
    Play(noenoughcash_gold);
    menus::TogglePanel(YouDonotHaveEnoughCash.get());
    return;
  }
  menus::TogglePanel(BuytheCurrentWeapon.get());
}

void GunSelectionController::BuyingConfirmation() {
  const GunsDescriptions* row = Row(WeaponIndex);
  DataManager* store = menus::Store();
  if (!row || !store) return;
  // Checked again, since ownership or balance may have changed while the panel was open. On a
  // second tap the flag is already 1, so the price is not taken twice.
  if (Prefs::GetInt(GunKey(WeaponIndex), 0) != 0 || store->Cash < row->GunPrice) {
    Log::Info("Gun " + Format::Str(WeaponIndex) + " is owned or out of reach: no charge");
    return;
  }
  store->SetCash(store->Cash - row->GunPrice);
  CashUI();
  // The flag must be set before GunProperties runs, which reads it to swap the price and Buy for
  // Select and the skin row. In the other order the bought gun would still be drawn as unowned.
  Prefs::SetInt(GunKey(WeaponIndex), 1);
  GunProperties(WeaponIndex);
  Play(congrets);
  menus::TogglePanel(CongretssPanel.get());
}

// --- leaving ---------------------------------------------------------------

void GunSelectionController::SelectButtonClicked() {
  // Only the advert is handled here, and only when mainmenuInter is set; this method does not
  // change the scene.
  if (ApplovinMasterScript::Instance().mainmenuInter) AdsCaller::Instance().ShowADS();
}

void GunSelectionController::Nextscene(const std::string& scene) {
  if (SoundManager* music = SoundManager::instance.get()) music->IsLoading(true);
  GameObject* loading = LoaidngObj.get();
  // An active loading object means a load has already begun, so a second call leaves its scene
  // name alone.
  if (!loading || loading->activeSelf()) return;
  // The name is set before the object is activated, so the script already has it when it starts to
  // run.
  if (LoadingScript* script = loading->GetComponent<LoadingScript>()) script->LoadingScene = scene;
  loading->SetActive(true);
}

void GunSelectionController::BackButtonClicked() {}

// --- balances and top-ups --------------------------------------------------

void GunSelectionController::CashUI() { menus::ShowCash(Cashtxt.get()); }
void GunSelectionController::GoldUI() { menus::ShowGold(Goldtxt.get()); }
void GunSelectionController::LevelUI() { menus::ShowProgress(LevelSlider.get(), Levelstxt.get()); }

// The connection is asked for at each press; when there is none, the connectivity panel opens in
// place of the one requested.
void GunSelectionController::OpenTopUpPanel(GameObject* panel) {
  if (InternetConnectivity()) {
    menus::TogglePanel(panel);
  } else {
    menus::TogglePanel(InternetConnectivityPanel.get());
  }
}

void GunSelectionController::CashPanelUI() { OpenTopUpPanel(Cashpanel.get()); }
void GunSelectionController::GoldPanelUI() { OpenTopUpPanel(GoldPanel.get()); }

bool GunSelectionController::ReadyForRewardedView() {
  if (!InternetConnectivity()) {
    menus::TogglePanel(InternetConnectivityPanel.get());
    return false;
  }
  // Drops handlers left from an earlier view, so that one reward does not pay several times. This
  // is also why callers add their own handler only after this method has returned true: added
  // earlier, it would be wiped here.
  ApplovinMasterScript::rewardEvent.Clear();
  if (GameObject* overlay = ApplovinMasterScript::Instance().rewardedadcanvas.get()) overlay->SetActive(true);
  return true;
}

// Nothing is paid at the press; the cash comes from addcashRewardEvent when the reward event
// fires.
void GunSelectionController::AddCashRewarded() {
  if (ReadyForRewardedView())
    ApplovinMasterScript::rewardEvent.Add(this, &GunSelectionController::addcashRewardEvent);
}

// The gold counterpart: AddGoldRewardEvent pays when the event fires, not this press.
void GunSelectionController::AddGoldRewarded() {
  if (ReadyForRewardedView())
    ApplovinMasterScript::rewardEvent.Add(this, &GunSelectionController::AddGoldRewardEvent);
}

// The amount is the button's; the notification's handler decides the pay.
void GunSelectionController::AddCash(int /*amount*/) {
  // Here the handler belongs to the AdsCaller instance, not to this screen as in the two methods
  // above.
  if (ReadyForRewardedView()) ApplovinMasterScript::rewardEvent.Add(&AdsCaller::Instance(), &AdsCaller::_Addcash);
}

void GunSelectionController::AddGold(int /*amount*/) {
  if (ReadyForRewardedView()) ApplovinMasterScript::rewardEvent.Add(&AdsCaller::Instance(), &AdsCaller::_AddGold);
}

void GunSelectionController::addcash() {
  // Paid before CashUI, so that the label is drawn from the new balance.
  menus::PayCash(100);
  CashUI();
  CashPanelUI();
}

void GunSelectionController::AddGold() {
  menus::PayGold(50);
  GoldUI();
  GoldPanelUI();
}

void GunSelectionController::addcashRewardEvent() {
  menus::PayCash(50);
  CashUI();
  CashPanelUI();
  menus::TogglePanel(Cashpanel.get());
}

void GunSelectionController::AddGoldRewardEvent() {
  // Paying first matters here as well: GoldUI reads the balance as it stands when called.
  menus::PayGold(20);
  GoldUI();
  GoldPanelUI();
}

bool GunSelectionController::InternetConnectivity() { return menus::Connected(_audiosource.get(), alert); }

void GunSelectionController::AudioSource_(AudioClip* clip) { menus::PlayEffect(_audiosource.get(), clip); }

// --- skins -----------------------------------------------------------------

void GunSelectionController::material_selection(int skin) {
  // Kept for SkinBuyBtn and MaterialBuyBtn, which take no skin argument and act on the last one
  // picked.
  GunMaterialNumber = skin;
  SkinsHighlighterUI(skin);
  // Saved here so that the choice is kept even for a gun without a skins entry, where the call
  // below is skipped.
  Prefs::SetInt("MaterialNuber" + Format::Str(WeaponIndex), skin);
  if (const GunMaterials* skins = Skins(WeaponIndex))
    skins->MaterialSelection(WeaponIndex, skin, BuySkinBtn.get(), Select.get());
}

void GunSelectionController::SkinBuyBtn() {
  const GunMaterials* skins = Skins(WeaponIndex);
  if (!skins) return;
  // Asked once and passed on, as GunMaterials has no access to the connection check; it picks the
  // panel from the answer.
  const bool connected = InternetConnectivity();
  skins->MaterialBtnEvent(WeaponIndex, GunMaterialNumber, _DoYouWantToBuyCurrentSkin.get(),
                          _nothaveenoughGold.get(), _CongretsPanel.get(), connected,
                          InternetConnectivityPanel.get(), Select.get());
}

// The confirmed half of a skin purchase. The panels, the gold label and both buttons are handed
// over so that GunMaterials can redraw them itself after charging.
void GunSelectionController::MaterialBuyBtn() {
  if (const GunMaterials* skins = Skins(WeaponIndex))
    skins->BuyingMaterialBtn(WeaponIndex, GunMaterialNumber, Lockimg, PriceBg, _DoYouWantToBuyCurrentSkin.get(),
                             _CongretsPanel.get(), Goldtxt.get(), Select.get(), BuySkinBtn.get());
}

// Lights the one highlighter whose position equals the skin; a number outside the list turns them
// all off.
void GunSelectionController::SkinsHighlighterUI(int skin) {
  for (std::size_t i = 0; i < SkinsHighligher.size(); ++i)
    menus::Show(SkinsHighligher[i].get(), static_cast<int>(i) == skin);
}

// Steps such as ShowSkinRow, OpenTopUpPanel and ReadyForRewardedView are not registered; they run
// as part of the operations that are.
REFLECT_TYPE(GunSelectionController) {
  using G = GunSelectionController;
  type.Field("GunNametxt", &G::GunNametxt)
      .Field("Price", &G::Price)
      .Field("Select", &G::Select)
      .Field("BuySkinBtn", &G::BuySkinBtn)
      .Field("Buy", &G::Buy)
      .Field("ScopeFiller", &G::ScopeFiller)
      .Field("Scopetxt", &G::Scopetxt)
      .Field("RangeFiller", &G::RangeFiller)
      .Field("Rangetxt", &G::Rangetxt)
      .Field("FireFiller", &G::FireFiller)
      .Field("Firetxt", &G::Firetxt)
      .Field("Cashtxt", &G::Cashtxt)
      .Field("Goldtxt", &G::Goldtxt)
      .Field("LevelSlider", &G::LevelSlider)
      .Field("Levelstxt", &G::Levelstxt)
      .Field("Cashpanel", &G::Cashpanel)
      .Field("GoldPanel", &G::GoldPanel)
      .Field("YouDonotHaveEnoughCash", &G::YouDonotHaveEnoughCash)
      .Field("BuytheCurrentWeapon", &G::BuytheCurrentWeapon)
      .Field("LoaidngObj", &G::LoaidngObj)
      .Field("CongretssPanel", &G::CongretssPanel)
      .Field("SkinSelectionPanel", &G::SkinSelectionPanel)
      .Field("SkinsHighligher", &G::SkinsHighligher)
      .Field("skin_img1", &G::skin_img1)
      .Field("skin_img2", &G::skin_img2)
      .Field("skin_img3", &G::skin_img3)
      .Field("_gunsdescription", &G::_gunsdescription)
      .Field("GunMaterialNumber", &G::GunMaterialNumber)
      .Field("_gunMaterials", &G::_gunMaterials)
      .Field("Materialbtn", &G::Materialbtn)
      .Field("PriceBg", &G::PriceBg)
      .Field("Lockimg", &G::Lockimg)
      .Field("Pricetxt", &G::Pricetxt)
      .Field("_DoYouWantToBuyCurrentSkin", &G::_DoYouWantToBuyCurrentSkin)
      .Field("_nothaveenoughGold", &G::_nothaveenoughGold)
      .Field("_CongretsPanel", &G::_CongretsPanel)
      .Field("Guns", &G::Guns)
      .Field("WeaponIndex", &G::WeaponIndex)
      .Field("InternetConnectivityPanel", &G::InternetConnectivityPanel)
      .Field("panelindex", &G::panelindex)
      .Field("_audiosource", &G::_audiosource)
      .Field("alert", &G::alert)
      .Field("congrets", &G::congrets)
      .Field("noenoughcash_gold", &G::noenoughcash_gold)
      .Operation("GunProperties", &G::GunProperties)
      .Operation("PreviewWeapons", &G::PreviewWeapons)
      .Operation("BuyBtn", &G::BuyBtn)
      .Operation("BuyingConfirmation", &G::BuyingConfirmation)
      .Operation("SelectButtonClicked", &G::SelectButtonClicked)
      .Operation("Nextscene", &G::Nextscene)
      .Operation("BackButtonClicked", &G::BackButtonClicked)
      .Operation("CashPanelUI", &G::CashPanelUI)
      .Operation("GoldPanelUI", &G::GoldPanelUI)
      .Operation("AddCashRewarded", &G::AddCashRewarded)
      .Operation("AddGoldRewarded", &G::AddGoldRewarded)
      .Operation("AddCash", &G::AddCash)
      // The no-argument AddGold is the add-gold notification's handler, never bound in content.
      .Operation("AddGold", static_cast<void (G::*)(int)>(&G::AddGold))
      .Operation("addcash", &G::addcash)
      .Operation("addcashRewardEvent", &G::addcashRewardEvent)
      .Operation("AddGoldRewardEvent", &G::AddGoldRewardEvent)
      .Operation("CashUI", &G::CashUI)
      .Operation("GoldUI", &G::GoldUI)
      .Operation("LevelUI", &G::LevelUI)
      .Operation("InternetConnectivity", &G::InternetConnectivity)
      .Operation("AudioSource_", &G::AudioSource_)
      .Operation("material_selection", &G::material_selection)
      .Operation("SkinBuyBtn", &G::SkinBuyBtn)
      .Operation("MaterialBuyBtn", &G::MaterialBuyBtn)
      .Operation("SkinsHighlighterUI", &G::SkinsHighlighterUI);
}
