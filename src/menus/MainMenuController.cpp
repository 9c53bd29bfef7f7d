/*
 * Runs the main menu by turning button operations, ad events and the back key into panel toggles,
 * payouts and label refreshes. A top-up goes from an ad event to a payout in the store, then to
 * the label, then to a toggle of the matching panel. Steps that need the network ask Offline
 * first, which shows the notice in place of the action. The cash and gold handlers are held from
 * OnEnabled to OnDisabled, while the reward handler is replaced by each request. Panels are mostly
 * toggled rather than set, so the number of calls decides what ends up open.
 */
#include "menus/MainMenuController.h"

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/LoadingScript.h"
#include "app/SoundManager.h"
#include "menus/MenuScreen.h"
#include "menus/ScreenWidgets.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflect.h"

// --- life cycle -------------------------------------------------------------

void MainMenuController::OnCreated() {
  // The first controller to be created keeps the slot; a later one finds another object registered
  // and destroys itself, so the handle stays with the first.
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    Destroy(*this);
  }
  ApplovinMasterScript::Instance().ShowBanner();
}

// Each Add here is matched by a Remove with the same object and method in OnDisabled. A handler
// added in only one of the two places would either be lost or stay subscribed while the menu is
// disabled.
void MainMenuController::OnEnabled() {
  AdsCaller::_addcash.Add(this, &MainMenuController::addcash);
  AdsCaller::_addGold.Add(this, &MainMenuController::AddGold);
}

// Fills the three displays once from the store. After this the labels change only when something
// calls CashUI, GoldUI or LevelUI, as the payouts below do for their own balance.
void MainMenuController::OnStart() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->GameMusic();
  CashUI();
  GoldUI();
  LevelUI();
}

void MainMenuController::OnFrame() {
  if (!TouchControls::GetKeyDown(VirtualKey::Back)) return;
  const GameObject* exit = ExitPanel.get();
  // An open confirmation is toggled without asking MenuAtRest, so the back key can also close it.
  // When it is closed, the menu has to be at rest before the same toggle opens it.
  if ((exit && exit->activeSelf()) || MenuAtRest()) menus::TogglePanel(ExitPanel.get());
}

// Another panel open over the menu takes the back key for its own close
// button, and so does the menu while it slides back: the confirmation opens
// only from the menu itself.
bool MainMenuController::MenuAtRest() const {
  // The calendar is switched with SetActive in DailyRewardUI, so its active flag is what tells
  // whether it is open.
  if (const GameObject* calendar = DailyRewardPanel.get(); calendar && calendar->activeSelf()) return false;
  const Handle<PopupPanel>* menu[] = {&header_mainmenu_panel, &footer_mainmenu_panel, &left_mainmenu_panel,
                                      &right_mainmenu_panel};
  for (const Handle<PopupPanel>* part : menu) {
    // One part that is hidden or still sliding is enough to refuse; a part that is not assigned is
    // passed over and does not block the back key.
    if (const PopupPanel* p = part->get(); p && (!p->isShown() || p->isSliding())) return false;
  }
  // The confirmation is left out of the search below, because OnFrame judges it separately.
  const PopupPanel* exit = ExitPanel ? ExitPanel->GetComponent<PopupPanel>() : nullptr;
  for (const PopupPanel* panel : gameObject().GetComponentsInChildren<PopupPanel>(true)) {
    // The four menu parts were already judged above by their shown and sliding state. They belong
    // to the resting menu, so counting them as open panels here would keep the back key from
    // opening the confirmation.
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
    // The scene name is handed over before the loading object is activated below, so the script
    // already holds it when the object comes alive. Activating first would let it start with the
    // previous name.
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

void MainMenuController::ShopsUI() { menus::TogglePanel(ShopsPanel.get()); }

// Acts as open and close in one. Opening toggles the four menu parts and then activates the
// calendar; closing returns early, so it leaves the menu parts as they are.
void MainMenuController::DailyRewardUI() {
  GameObject* calendar = DailyRewardPanel.get();
  if (calendar && calendar->activeSelf()) {
    calendar->SetActive(false);
    return;
  }
  MainmenuPanels();
  if (calendar) calendar->SetActive(true);
}

// Flips each part from its own current state rather than setting a common one, so the parts stay
// in step only if they were in step before the call.
void MainMenuController::MainmenuPanels() {
  menus::TogglePanel(header_mainmenu_panel.get());
  menus::TogglePanel(footer_mainmenu_panel.get());
  menus::TogglePanel(left_mainmenu_panel.get());
  menus::TogglePanel(right_mainmenu_panel.get());
}

// Offline toggles the notice as a side effect, so each call moves one panel: the cash panel when
// connected, the notice when not.
void MainMenuController::CashPanelUI() {
  if (!Offline()) menus::TogglePanel(Cashpanel.get());
}

void MainMenuController::GoldPanelUI() {
  if (!Offline()) menus::TogglePanel(Goldpanel.get());
}

// --- top-ups ----------------------------------------------------------------

void MainMenuController::AddCashRewarded() { AskRewardedView(&MainMenuController::addcashRewardEvent); }
void MainMenuController::AddGoldRewarded() { AskRewardedView(&MainMenuController::AddGoldRewardEvent); }

void MainMenuController::AskRewardedView(void (MainMenuController::*handler)()) {
  if (Offline()) return;
  // Drops whatever handler an earlier request left, so one finished view pays one reward. Without
  // this, asking for cash, giving up and then asking for gold would leave both handlers waiting,
  // and one view would pay 50 cash and 20 gold.
  ApplovinMasterScript::rewardEvent.Clear();
  if (GameObject* overlay = ApplovinMasterScript::Instance().rewardedadcanvas.get()) overlay->SetActive(true);
  ApplovinMasterScript::rewardEvent.Add(this, handler);
}

// Answers the AdsCaller cash event. The payout comes before CashUI because the label is read back
// from the store: a balance of 300 becomes 400 and then shows as 400. The payout itself does not
// depend on the connection; only the panel toggle does.
void MainMenuController::addcash() {
  menus::PayCash(100);
  CashUI();
  CashPanelUI();
}

void MainMenuController::AddGold() {
  menus::PayGold(50);
  GoldUI();
  GoldPanelUI();
}

// The extra toggle lands while the first one still slides when connected (and
// is ignored), and closes the panel when offline (the first went to the notice).
void MainMenuController::addcashRewardEvent() {
  menus::PayCash(50);
  CashUI();
  CashPanelUI();
  menus::TogglePanel(Cashpanel.get());
}

// Works as addcashRewardEvent does, with 20 gold and the gold panel, including the second toggle.
void MainMenuController::AddGoldRewardEvent() {
  menus::PayGold(20);
  GoldUI();
  GoldPanelUI();
  menus::TogglePanel(Goldpanel.get());
}

void MainMenuController::AddScore(int amount) {
  // Leaves before paying when offline. The early return also keeps CashPanelUI from asking about
  // the connection again and toggling the notice a second time.
  if (Offline()) return;
  menus::PayCash(amount);
  CashUI();
  CashPanelUI();
}

// --- balances -----------------------------------------------------------------

void MainMenuController::CashUI() { menus::ShowCash(Scoretxt.get()); }
void MainMenuController::GoldUI() { menus::ShowGold(Goldtxt.get()); }
void MainMenuController::LevelUI() { menus::ShowProgress(LevelsSlider.get(), Levelstxt.get()); }

// --- connection and sound ---------------------------------------------------

bool MainMenuController::InternetConnectivity() { return menus::Connected(_audiosource.get(), alert); }

// More than a query: when there is no connection it plays the alert and toggles the notice. Call
// it once per action, since a second offline call could close the notice that the first one
// opened.
bool MainMenuController::Offline() {
  if (InternetConnectivity()) return false;
  menus::TogglePanel(InternetReachabilityPanel.get());
  return true;
}

// Goes through PlayEffect, so it is silent while the effects switch is off, unlike the connection
// alert.
void MainMenuController::AudioSource_(AudioClip* clip) { menus::PlayEffect(_audiosource.get(), clip); }

// The strings are the names by which fields and operations are reached from outside the code, so
// renaming a member does not require changing its string, but changing a string breaks whatever
// refers to it.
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
