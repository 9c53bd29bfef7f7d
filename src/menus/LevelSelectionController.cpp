/*
 * Drives mode choice, level choice, unlocking, top-ups and the hand-over to the loading screen.
 * The current mode, read afresh from the shared store, indexes Levels and HighlighterObj and forms
 * the Prefs keys, so ModeSelection has to run before MoveToLevels for a new mode to take effect.
 * MoveToLevels brings the buttons in line with the saved unlock flags and then swaps the panels;
 * SelectLevel and CurrentLevelUnlock save the chosen level for that mode. Top-ups arrive from
 * AdsCaller notifications while the screen is enabled, or through a rewardEvent handler, and both
 * routes end in PayCash or PayGold.
 */
#include "menus/LevelSelectionController.h"

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "app/ProgressKeys.h"
#include "app/SoundManager.h"
#include "menus/MenuScreen.h"
#include "menus/ScreenWidgets.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/store.h"
#include "platform/transform.h"

namespace {

// Top-ups paid by the ad front's notifications and by this screen's own
// rewarded views.
constexpr int kNotifiedCash = 100;
constexpr int kNotifiedGold = 50;
constexpr int kRewardedCash = 50;
constexpr int kRewardedGold = 20;

using menus::Store;

// Without a store the screen works on mode 0.
int CurrentMode() { return Store() ? Store()->ModeNumber : 0; }

// The entry of `list` at `index`, or null when the index falls outside it.
GameObject* At(const std::vector<Handle<GameObject>>& list, int index) {
  // The negative test has to come before the cast, which would turn -1 into a huge unsigned index.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

// Accepts a null parent and returns null for a missing child, so lookups can be nested without a
// check at each step.
GameObject* Child(GameObject* parent, int index) {
  if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
  return &parent->transform().GetChild(index)->gameObject();
}

// Activates child `child` of each entry exactly when the entry sits at `index`.
void HighlightOnly(const std::vector<GameObject*>& entries, int child, int index) {
  // Exactly one entry can match; an index outside the list, such as -1, switches every highlight
  // off.
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    menus::Show(Child(entries[static_cast<std::size_t>(i)], child), i == index);
  }
}

std::vector<GameObject*> ChildrenOf(GameObject* parent) {
  std::vector<GameObject*> children;
  if (!parent) return children;
  // Children keep their order, so a position in the result is also the level index used in the
  // Prefs keys.
  for (int i = 0; i < parent->transform().childCount(); ++i) children.push_back(Child(parent, i));
  return children;
}

// An unlocked level's button: pressable, its lock icon gone.
void Open(GameObject* button) {
  if (!button) return;
  if (Button* press = button->GetComponent<Button>()) press->interactable = true;
  menus::Show(Child(button, 0), false);
}

void SetText(GameObject* object, const std::string& text) {
  menus::SetLabel(object ? object->GetComponent<Text>() : nullptr, text);
}

// A panel's message: its text label at child 0 -> child 0.
GameObject* MessageOf(GameObject* panel) { return Child(Child(panel, 0), 0); }

}  // namespace

// --- life cycle -------------------------------------------------------------

void LevelSelectionController::OnStart() {
  // Replaces whatever the scene assigned to the field with the source on this same object.
  _audiosource = GetComponent<AudioSource>();
  if (SoundManager* sound = SoundManager::instance.get()) sound->GameMusic();
  ModeSelectionHighlighter(CurrentMode());
  CashUI();
  GoldUI();
  LevelUI();
}

void LevelSelectionController::OnEnabled() {
  // Listening is tied to the enabled state: OnDisabled removes the same object and method pairs,
  // so a pair added here needs its counterpart there.
  AdsCaller::_addcash.Add(this, &LevelSelectionController::AddCash);
  AdsCaller::_addGold.Add(this, &LevelSelectionController::AddGold);
}

void LevelSelectionController::OnDisabled() {
  AdsCaller::_addcash.Remove(this, &LevelSelectionController::AddCash);
  AdsCaller::_addGold.Remove(this, &LevelSelectionController::AddGold);
}

void LevelSelectionController::OnDestroyed() {
  // Only the registered controller: this runs while scenes are torn down,
  // when creating one would outlive the run.
  if (ApplovinMasterScript* ads = ApplovinMasterScript::instance.get()) ads->HideMrec();
}

// --- modes ------------------------------------------------------------------

void LevelSelectionController::ModeSelection(int index) {
  if (Store()) Store()->SetModeNumber(index);
  // Uses the argument rather than the stored mode, so the highlight moves even when there is no
  // store to write to.
  ModeSelectionHighlighter(index);
  Log::Info(Format::Str(index) + "," + Format::Str(CurrentMode()));
}

void LevelSelectionController::ModeSelectionHighlighter(int index) {
  std::vector<GameObject*> modes;
  // Null entries are kept, since dropping one would shift the later modes away from their index.
  for (const Handle<GameObject>& mode : ModesObj) modes.push_back(mode.get());
  HighlightOnly(modes, 0, index);
}

void LevelSelectionController::MoveToLevels() {
  const int mode = CurrentMode();
  // Runs before the panels are toggled, so the level buttons already carry their lock state when
  // the panel appears.
  LevelInitiliaze(mode);
  menus::TogglePanel(ModePanel.get());
  menus::TogglePanel(At(Levels, mode));
  AudioSource_(swap);
}

void LevelSelectionController::MoveToMode() {
  // Reverses MoveToLevels. It relies on the mode being unchanged since then, because the same
  // Levels entry has to be toggled back.
  menus::TogglePanel(At(Levels, CurrentMode()));
  menus::TogglePanel(ModePanel.get());
  AudioSource_(swap);
}

void LevelSelectionController::BackButtonCLicked() {}

// --- levels -----------------------------------------------------------------

std::vector<GameObject*> LevelSelectionController::LevelButtons(int mode) const {
  // A missing panel or inner child yields an empty list, so loops over the buttons simply do
  // nothing.
  return ChildrenOf(Child(Child(At(Levels, mode), 0), 0));
}

void LevelSelectionController::LevelInitiliaze(int mode) {
  Highlighter(Prefs::GetInt(ProgressKeys::LevelSelection(CurrentMode()), 0));
  // The first level of every mode is always open.
  if (Prefs::GetInt(ProgressKeys::Levels(mode, 0), 0) == 0) Prefs::SetInt(ProgressKeys::Levels(mode, 0), 1);
  GameObject* panel = At(Levels, mode);
  Log::Info(Format::Str(panel ? panel->transform().childCount() : 0));
  // Fetched after the flag of level 0 has been written, so on a first visit the loop below reads 1
  // for it and opens its button.
  const std::vector<GameObject*> buttons = LevelButtons(mode);
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    GameObject* button = buttons[static_cast<std::size_t>(i)];
    const int unlocked = Prefs::GetInt(ProgressKeys::Levels(mode, i), 0);
    // Flag 1 opens the button and 0, also the default for a level never saved, blocks pressing.
    // Other values leave the button as it is. The lock icon of a blocked button is not touched
    // here and keeps its current state.
    if (unlocked == 1) {
      Open(button);
    } else if (unlocked == 0) {
      if (Button* press = button->GetComponent<Button>()) press->interactable = false;
    }
  }
}

// Picks the entries by the current mode and not by a parameter, so callers pass only a level
// index. An index without an entry clears the frames.
void LevelSelectionController::Highlighter(int index) {
  const std::vector<GameObject*> entries = ChildrenOf(At(HighlighterObj, CurrentMode()));
  Log::Info(Format::Str(static_cast<int>(entries.size())));
  HighlightOnly(entries, 1, index);
}

void LevelSelectionController::SelectLevel(int index) {
  if (Store()) Store()->SetLevelNumber(index);
  Highlighter(index);
  // Saved per mode, so each mode remembers its own level. LevelController reads this key to decide
  // which level object to activate, and LevelInitiliaze reads it to restore the highlight.
  Prefs::SetInt(ProgressKeys::LevelSelection(CurrentMode()), index);
  menus::Show(Slectbtn.get(), true);
}

void LevelSelectionController::UnlockConfirmationPanel(int index) {
  // Levels count from 0 in code and from 1 on screen: index 4 asks about LEVEL 5. Only the message
  // is set here; the level that gets opened comes from SelectedLevelNumber.
  SetText(MessageOf(UnlockThisLevelPanel.get()), "DO YOU WANT TO UNLOCK LEVEL " + Format::Str(index + 1) + "?");
}

void LevelSelectionController::CurrentLevelUnlock() {
  const int mode = CurrentMode();
  const int level = SelectedLevelNumber;
  const std::string key = ProgressKeys::Levels(mode, level);
  // A level already unlocked ends the call here, before any panel is toggled or sound played.
  if (Prefs::GetInt(key, 0) != 0) return;
  Highlighter(Prefs::GetInt(ProgressKeys::LevelSelection(mode), 0));
  Prefs::SetInt(key, 1);
  const std::vector<GameObject*> buttons = LevelButtons(mode);
  // The flag is saved before this range check, so a level without a button in the panel still
  // counts as unlocked.
  if (level >= 0 && level < static_cast<int>(buttons.size())) Open(buttons[static_cast<std::size_t>(level)]);
  SetText(MessageOf(CongretsPanel.get()), "Congrets You Unlock The Level" + Format::Str(level + 1));
  Highlighter(level);
  menus::TogglePanel(UnlockThisLevelPanel.get());
  menus::TogglePanel(CongretsPanel.get());
  AudioSource_(congrets);
  // The newly opened level also becomes the saved choice for this mode, matching the highlight set
  // above.
  Prefs::SetInt(ProgressKeys::LevelSelection(mode), level);
}

// --- leaving ----------------------------------------------------------------

void LevelSelectionController::SceneChange(const std::string& scene) {
  // Comes before the check for a loading object, so the sound manager is told even when there is
  // none to show.
  if (SoundManager* sound = SoundManager::instance.get()) sound->IsLoading(true);
  GameObject* loading = LoadingObj.get();
  if (!loading) return;
  // The target scene is set before the object is activated, so the script already holds it when it
  // starts running.
  if (LoadingScript* script = loading->GetComponent<LoadingScript>()) script->LoadingScene = scene;
  if (!loading->activeSelf()) loading->SetActive(true);
}

void LevelSelectionController::NextButton() {
  ApplovinMasterScript& ads = ApplovinMasterScript::Instance();
  // Asks for an interstitial only while mainmenuInter is set. The scene change itself is left to
  // SceneChange.
  if (ads.mainmenuInter) ads.ShowInterstitial();
}

// --- balances and top-ups ---------------------------------------------------

void LevelSelectionController::CashUI() { menus::ShowCash(Scoretxt.get()); }
void LevelSelectionController::GoldUI() { menus::ShowGold(GoldTxt.get()); }
void LevelSelectionController::LevelUI() { menus::ShowProgress(LevelSlider.get(), Levelstxt.get()); }

void LevelSelectionController::CashPanelUI() { menus::TogglePanel(CashPanel.get()); }
void LevelSelectionController::GoldPanelUI() { menus::TogglePanel(GoldPanel.get()); }

void LevelSelectionController::PayCash(int amount) {
  // The qualifier is needed: a plain PayCash would find this member first and call itself without
  // end. The label is refreshed after the payment so that it can show the new balance.
  menus::PayCash(amount);
  CashUI();
  menus::TogglePanel(CashPanel.get());
}

void LevelSelectionController::PayGold(int amount) {
  // Same order as PayCash: pay, refresh the label, then toggle the panel. The menus qualifier
  // again prevents endless recursion.
  menus::PayGold(amount);
  GoldUI();
  menus::TogglePanel(GoldPanel.get());
}

// Shared gate for notified top-ups and rewarded requests; a caller must stop on false, as the
// player has then already been given the notice.
bool LevelSelectionController::ConnectedOrNoticed() {
  if (InternetConnectivity()) return true;
  menus::TogglePanel(InternetConnectivityPanel.get());
  return false;
}

void LevelSelectionController::AddCash() {
  // A notified top-up pays 100 cash, and nothing when the connection check fails.
  if (ConnectedOrNoticed()) PayCash(kNotifiedCash);
}

void LevelSelectionController::AddGold() {
  if (ConnectedOrNoticed()) PayGold(kNotifiedGold);
}

// Pays 50 cash without a connection check, because RequestRewarded made that check before
// registering this handler.
void LevelSelectionController::addcashRewardEvent() { PayCash(kRewardedCash); }
void LevelSelectionController::AddGoldRewardEvent() { PayGold(kRewardedGold); }

// Only registers which payout should follow; the balance changes later, when rewardEvent calls the
// handler.
void LevelSelectionController::AddCashRewarded() { RequestRewarded(&LevelSelectionController::addcashRewardEvent); }
void LevelSelectionController::AddGoldRewarded() { RequestRewarded(&LevelSelectionController::AddGoldRewardEvent); }

// Only the latest request's handler is paid: earlier ones are dropped.
void LevelSelectionController::RequestRewarded(void (LevelSelectionController::*handler)()) {
  if (!ConnectedOrNoticed()) return;
  // The event is static, so this drops handlers added by other objects as well. Without it, a cash
  // request followed by a gold request would leave both payouts registered for one reward.
  ApplovinMasterScript::rewardEvent.Clear();
  if (GameObject* overlay = ApplovinMasterScript::Instance().rewardedadcanvas.get()) overlay->SetActive(true);
  ApplovinMasterScript::rewardEvent.Add(this, handler);
}

// Every sound of this screen follows the effects switch, the alert too.
bool LevelSelectionController::InternetConnectivity() {
  // Handing over no source is how the alert stays silent with effects off; the connection is still
  // checked and its result returned.
  return menus::Connected(menus::EffectsOn() ? _audiosource.get() : nullptr, alert);
}

void LevelSelectionController::AudioSource_(AudioClip* clip) { menus::PlayEffect(_audiosource.get(), clip); }

REFLECT_TYPE(LevelSelectionController) {
  using L = LevelSelectionController;
  // Members are bound by string name, so renaming one in code means keeping its string for
  // anything that already refers to it. The private helpers, such as PayCash and RequestRewarded,
  // are not registered and are reached only through the public methods.
  type.Field("ModePanel", &L::ModePanel)
      .Field("ModesObj", &L::ModesObj)
      .Field("Levels", &L::Levels)
      .Field("HighlighterObj", &L::HighlighterObj)
      .Field("CongretsPanel", &L::CongretsPanel)
      .Field("UnlockThisLevelPanel", &L::UnlockThisLevelPanel)
      .Field("LoadingObj", &L::LoadingObj)
      .Field("CashPanel", &L::CashPanel)
      .Field("GoldPanel", &L::GoldPanel)
      .Field("Scoretxt", &L::Scoretxt)
      .Field("GoldTxt", &L::GoldTxt)
      .Field("LevelSlider", &L::LevelSlider)
      .Field("Levelstxt", &L::Levelstxt)
      .Field("Slectbtn", &L::Slectbtn)
      .Field("SelectedLevelNumber", &L::SelectedLevelNumber)
      .Field("InternetConnectivityPanel", &L::InternetConnectivityPanel)
      .Field("_audiosource", &L::_audiosource)
      .Field("congrets", &L::congrets)
      .Field("alert", &L::alert)
      .Field("swap", &L::swap)
      .Operation("ModeSelection", &L::ModeSelection)
      .Operation("MoveToLevels", &L::MoveToLevels)
      .Operation("MoveToMode", &L::MoveToMode)
      .Operation("LevelInitiliaze", &L::LevelInitiliaze)
      .Operation("SelectLevel", &L::SelectLevel)
      .Operation("CurrentLevelUnlock", &L::CurrentLevelUnlock)
      .Operation("UnlockConfirmationPanel", &L::UnlockConfirmationPanel)
      .Operation("SceneChange", &L::SceneChange)
      .Operation("NextButton", &L::NextButton)
      .Operation("BackButtonCLicked", &L::BackButtonCLicked)
      .Operation("CashPanelUI", &L::CashPanelUI)
      .Operation("GoldPanelUI", &L::GoldPanelUI)
      .Operation("AddCashRewarded", &L::AddCashRewarded)
      .Operation("AddGoldRewarded", &L::AddGoldRewarded)
      .Operation("AddCash", &L::AddCash)
      .Operation("AddGold", &L::AddGold)
      .Operation("addcashRewardEvent", &L::addcashRewardEvent)
      .Operation("AddGoldRewardEvent", &L::AddGoldRewardEvent)
      .Operation("CashUI", &L::CashUI)
      .Operation("GoldUI", &L::GoldUI)
      .Operation("LevelUI", &L::LevelUI)
      .Operation("Highlighter", &L::Highlighter)
      .Operation("ModeSelectionHighlighter", &L::ModeSelectionHighlighter)
      .Operation("InternetConnectivity", &L::InternetConnectivity)
      .Operation("AudioSource_", &L::AudioSource_);
}
