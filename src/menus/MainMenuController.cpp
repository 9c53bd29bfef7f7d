#include "menus/MainMenuController.h"

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "app/SoundManager.h"
#include "platform/application.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflect.h"

namespace {
void Toggle(const Handle<PopupPanel>& panel) {
  if (PopupPanel* p = panel.get()) p->Toggle();
}

void Toggle(const Handle<GameObject>& object) {
  if (GameObject* o = object.get()) {
    if (PopupPanel* p = o->GetComponent<PopupPanel>()) p->Toggle();
  }
}

// Pays into one balance through its setter, which stores it at once.
void PayCash(int amount) {
  if (DataManager* store = DataManager::instance.get()) store->SetCash(store->Cash + amount);
}
void PayGold(int amount) {
  if (DataManager* store = DataManager::instance.get()) store->SetGold(store->Gold + amount);
}
}  // namespace

// --- life cycle -------------------------------------------------------------

void MainMenuController::OnCreated() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    Destroy(*this);
  }
  ApplovinMasterScript::Instance().ShowBanner();
}

void MainMenuController::OnEnabled() {
  AdsCaller::_addcash.Add(this, &MainMenuController::addcash);
  AdsCaller::_addGold.Add(this, &MainMenuController::AddGold);
}

void MainMenuController::OnStart() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->GameMusic();
  CashUI();
  GoldUI();
  LevelUI();
}

void MainMenuController::OnFrame() {
  if (!TouchControls::GetKeyDown(VirtualKey::Back)) return;
  const GameObject* exit = ExitPanel.get();
  if ((exit && exit->activeSelf()) || MenuAtRest()) Toggle(ExitPanel);
}

// Another panel open over the menu takes the back key for its own close
// button, and so does the menu while it slides back: the confirmation opens
// only from the menu itself.
bool MainMenuController::MenuAtRest() const {
  if (const GameObject* calendar = DailyRewardPanel.get(); calendar && calendar->activeSelf()) return false;
  const Handle<PopupPanel>* menu[] = {&header_mainmenu_panel, &footer_mainmenu_panel, &left_mainmenu_panel,
                                      &right_mainmenu_panel};
  for (const Handle<PopupPanel>* part : menu) {
    if (const PopupPanel* p = part->get(); p && (!p->isShown() || p->isSliding())) return false;
  }
  const PopupPanel* exit = ExitPanel ? ExitPanel->GetComponent<PopupPanel>() : nullptr;
  for (const PopupPanel* panel : gameObject().GetComponentsInChildren<PopupPanel>(true)) {
    const bool menu_part = panel == header_mainmenu_panel.get() || panel == footer_mainmenu_panel.get() ||
                           panel == left_mainmenu_panel.get() || panel == right_mainmenu_panel.get();
    if (panel != exit && !menu_part && panel->gameObject().activeSelf()) return false;
  }
  return true;
}

void MainMenuController::OnDisabled() {
  AdsCaller::_addcash.Remove(this, &MainMenuController::addcash);
  AdsCaller::_addGold.Remove(this, &MainMenuController::AddGold);
}

void MainMenuController::OnDestroyed() {
  // Only a live ad controller: this runs while scenes are torn down, when
  // creating one would outlive the run.
  if (ApplovinMasterScript* ads = ApplovinMasterScript::instance.get()) ads->HideMrec();
}

// --- leaving and the exit confirmation --------------------------------------

void MainMenuController::PlayBtn(const std::string& scene) {
  GameObject* loading = LoadingObj.get();
  if (loading) {
    if (LoadingScript* script = loading->GetComponent<LoadingScript>()) script->LoadingScene = scene;
  }
  if (SoundManager* sound = SoundManager::instance.get()) sound->IsLoading(true);
  if (loading && !loading->activeSelf()) loading->SetActive(true);
}

// The panels open through their own bindings.
void MainMenuController::ExitButtonClicked() {}
void MainMenuController::SettingButtonClicked() {}

void MainMenuController::Yes() { Application::Quit(); }

void MainMenuController::ExitNoClicked() { AdsCaller::Instance().HideADS(); }
void MainMenuController::SettingOkClicked() { AdsCaller::Instance().HideADS(); }

void MainMenuController::MoreGames() { Application::OpenURL(MoreGamesString); }
void MainMenuController::LikeIt() { Application::OpenURL(LikeItString); }
void MainMenuController::Privacy() { Application::OpenURL(PrivacyString); }

// --- panels -----------------------------------------------------------------

void MainMenuController::ShopsUI() { Toggle(ShopsPanel); }

void MainMenuController::DailyRewardUI() {
  GameObject* calendar = DailyRewardPanel.get();
  if (calendar && calendar->activeSelf()) {
    calendar->SetActive(false);
    return;
  }
  MainmenuPanels();
  if (calendar) calendar->SetActive(true);
}

void MainMenuController::MainmenuPanels() {
  Toggle(header_mainmenu_panel);
  Toggle(footer_mainmenu_panel);
  Toggle(left_mainmenu_panel);
  Toggle(right_mainmenu_panel);
}

void MainMenuController::CashPanelUI() {
  if (!Offline()) Toggle(Cashpanel);
}

void MainMenuController::GoldPanelUI() {
  if (!Offline()) Toggle(Goldpanel);
}

// --- top-ups ----------------------------------------------------------------

void MainMenuController::AddCashRewarded() { AskRewardedView(&MainMenuController::addcashRewardEvent); }
void MainMenuController::AddGoldRewarded() { AskRewardedView(&MainMenuController::AddGoldRewardEvent); }

void MainMenuController::AskRewardedView(void (MainMenuController::*handler)()) {
  if (Offline()) return;
  ApplovinMasterScript::rewardEvent.Clear();
  if (GameObject* overlay = ApplovinMasterScript::Instance().rewardedadcanvas.get()) overlay->SetActive(true);
  ApplovinMasterScript::rewardEvent.Add(this, handler);
}

void MainMenuController::addcash() {
  PayCash(100);
  CashUI();
  CashPanelUI();
}

void MainMenuController::AddGold() {
  PayGold(50);
  GoldUI();
  GoldPanelUI();
}

// The extra toggle lands while the first one still slides when connected (and
// is ignored), and closes the panel when offline (the first went to the notice).
void MainMenuController::addcashRewardEvent() {
  PayCash(50);
  CashUI();
  CashPanelUI();
  Toggle(Cashpanel);
}

void MainMenuController::AddGoldRewardEvent() {
  PayGold(20);
  GoldUI();
  GoldPanelUI();
  Toggle(Goldpanel);
}

void MainMenuController::AddScore(int amount) {
  if (Offline()) return;
  PayCash(amount);
  CashUI();
  CashPanelUI();
}

// --- balances -----------------------------------------------------------------

void MainMenuController::CashUI() {
  const DataManager* store = DataManager::instance.get();
  if (Text* label = Scoretxt.get(); label && store) label->setText(Format::Str(store->Cash));
}

void MainMenuController::GoldUI() {
  const DataManager* store = DataManager::instance.get();
  if (Text* label = Goldtxt.get(); label && store) label->setText(Format::Str(store->Gold));
}

void MainMenuController::LevelUI() {
  const DataManager* store = DataManager::instance.get();
  Slider* slider = LevelsSlider.get();
  if (!store || !slider) return;
  slider->setMaxValue(static_cast<float>(store->MaxLevels));
  slider->setValue(static_cast<float>(store->NoOfLevelsCompleted));
  if (Text* label = Levelstxt.get())
    label->setText(Format::Str(slider->value()) + "/" + Format::Str(slider->maxValue()));
}

// --- connection and sound ---------------------------------------------------

bool MainMenuController::InternetConnectivity() {
  if (Application::internetReachability() != NetworkReachability::NotReachable) return true;
  if (AudioSource* source = _audiosource.get()) source->PlayOneShot(alert);
  return false;
}

bool MainMenuController::Offline() {
  if (InternetConnectivity()) return false;
  Toggle(InternetReachabilityPanel);
  return true;
}

void MainMenuController::AudioSource_(AudioClip* clip) {
  const SoundManager* sound = SoundManager::instance.get();
  AudioSource* source = _audiosource.get();
  if (sound && sound->SoundFx == 0 && source) source->PlayOneShot(clip);
}

REFLECT_TYPE(MainMenuController) {
  using M = MainMenuController;
  type.StaticField("instance", &M::instance)
      .Field("LoadingObj", &M::LoadingObj)
      .Field("ExitPanel", &M::ExitPanel)
      .Field("InternetReachabilityPanel", &M::InternetReachabilityPanel)
      .Field("Cashpanel", &M::Cashpanel)
      .Field("Goldpanel", &M::Goldpanel)
      .Field("ShopsPanel", &M::ShopsPanel)
      .Field("DailyRewardPanel", &M::DailyRewardPanel)
      .Field("header_mainmenu_panel", &M::header_mainmenu_panel)
      .Field("footer_mainmenu_panel", &M::footer_mainmenu_panel)
      .Field("left_mainmenu_panel", &M::left_mainmenu_panel)
      .Field("right_mainmenu_panel", &M::right_mainmenu_panel)
      .Field("Scoretxt", &M::Scoretxt)
      .Field("Goldtxt", &M::Goldtxt)
      .Field("LevelsSlider", &M::LevelsSlider)
      .Field("Levelstxt", &M::Levelstxt)
      .Field("LikeItString", &M::LikeItString)
      .Field("MoreGamesString", &M::MoreGamesString)
      .Field("PrivacyString", &M::PrivacyString)
      .Field("_audiosource", &M::_audiosource)
      .Field("alert", &M::alert)
      .Field("_checkIndex", &M::_checkIndex)
      .Operation("PlayBtn", &M::PlayBtn)
      .Operation("ExitButtonClicked", &M::ExitButtonClicked)
      .Operation("SettingButtonClicked", &M::SettingButtonClicked)
      .Operation("Yes", &M::Yes)
      .Operation("ExitNoClicked", &M::ExitNoClicked)
      .Operation("SettingOkClicked", &M::SettingOkClicked)
      .Operation("MoreGames", &M::MoreGames)
      .Operation("LikeIt", &M::LikeIt)
      .Operation("Privacy", &M::Privacy)
      .Operation("ShopsUI", &M::ShopsUI)
      .Operation("DailyRewardUI", &M::DailyRewardUI)
      .Operation("MainmenuPanels", &M::MainmenuPanels)
      .Operation("CashPanelUI", &M::CashPanelUI)
      .Operation("GoldPanelUI", &M::GoldPanelUI)
      .Operation("AddCashRewarded", &M::AddCashRewarded)
      .Operation("AddGoldRewarded", &M::AddGoldRewarded)
      .Operation("addcash", &M::addcash)
      .Operation("AddGold", &M::AddGold)
      .Operation("addcashRewardEvent", &M::addcashRewardEvent)
      .Operation("AddGoldRewardEvent", &M::AddGoldRewardEvent)
      .Operation("AddScore", &M::AddScore)
      .Operation("CashUI", &M::CashUI)
      .Operation("GoldUI", &M::GoldUI)
      .Operation("LevelUI", &M::LevelUI)
      .Operation("InternetConnectivity", &M::InternetConnectivity)
      .Operation("AudioSource_", &M::AudioSource_);
}
