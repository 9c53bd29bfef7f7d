/*
 * Drives the gameplay screen: small calls update single HUD elements at once, while the countdown,
 * the health bar and the result panels run as timed sequences. The result panels first copy the
 * stored balances to their labels, then count up the level's figures from Variables and pay the
 * rewards into DataManager, so the order of steps in those sequences decides what the player sees
 * and when the money is stored. Panels are flipped with Toggle, which makes each call depend on
 * the panel's present state. Handles are looked up at each use, and an empty one skips its step.
 */
#include "level/UiManager.h"

#include <cmath>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/DataManager.h"
#include "app/LoadingScript.h"
#include "level/LevelManager.h"
#include "level/LevelsCompleted.h"
#include "level/SetActive.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "platform/time.h"

namespace {
const AnimatorState<UiManager> kScale("Scale");

// Flips the panel instead of setting a state, so opening and closing calls must stay paired. An
// empty handle is ignored.
void Toggle(const Handle<PopupPanel>& panel) {
  if (PopupPanel* p = panel.get()) p->Toggle();
}

void SetText(const Handle<Text>& label, std::string text) {
  if (Text* t = label.get()) t->setText(std::move(text));
}

void SetEnabled(const Handle<Image>& image, bool enabled) {
  if (Image* i = image.get()) i->setEnabled(enabled);
}

// One of the two balances the result panels pay into.
struct Currency {
  // Pointers to members let RollUpAndPay serve both balances: one reads the stored amount, the
  // other names the setter that writes the new total.
  int DataManager::*balance;
  void (DataManager::*pay)(int);
};
constexpr Currency kGold{&DataManager::Gold, &DataManager::SetGold};
constexpr Currency kCash{&DataManager::Cash, &DataManager::SetCash};

// Shows 0, 1, ..., last on the label, `step` apart.
Sequence CountUp(Handle<Text> label, int last, float step) {
  // The end value is included, so a last of 0 still shows "0" and waits once; a negative one
  // leaves the label alone.
  for (int i = 0; i <= last; ++i) {
    SetText(label, Format::Str(i));
    co_await Wait(step);
  }
}

// Rolls the label up from the balance in tens to the balance plus the reward,
// one value per `step`, then pays the reward in one store write and pulses the
// header that shows the new balance.
Sequence RollUpAndPay(Handle<Text> label, Handle<Text> header, Currency currency, int reward,
                      float step) {
  // Held as a handle because the store may go away during a wait. With no store at the start,
  // nothing is shown or paid.
  Handle<DataManager> store = DataManager::instance;
  if (!store) co_return;
  // The store is tested before each read of the balance. From a balance of 1000 and a reward of
  // 200 the label shows 1000, 1010 and so on up to 1200, which is 21 values.
  for (int i = store.get()->*currency.balance; store && i <= store.get()->*currency.balance + reward;
       i += 10) {
    SetText(label, Format::Str(i));
    co_await Wait(step);
  }
  // Looked up again after the last wait; if the store has gone, the reward isn't paid. The balance
  // is read at this point too, so the payment adds to the current amount and not to the one the
  // roll began with.
  DataManager* paid = store.get();
  if (!paid) co_return;
  (paid->*currency.pay)(paid->*currency.balance + reward);
  // Read back from the store after paying, so the header shows what was really stored. A header
  // without an Animator still gets its new number.
  if (Text* shown = header.get()) {
    if (Animator* pulse = shown->GetComponent<Animator>()) pulse->Play(kScale);
    shown->setText(Format::Str(paid->*currency.balance));
  }
}

int StarsFor(float seconds) {
  // The limits belong to the better rating: exactly 20 seconds gives 3 stars, 35 gives 2 and 41
  // gives 1.
  if (seconds <= 20.0f) return 3;
  if (seconds <= 40.0f) return 2;
  return 1;
}

}  // namespace

// --- life cycle -------------------------------------------------------------

void UiManager::OnCreated() {
  // The first screen to be created stays registered while its handle is set.
  if (!instance) instance = this;
  Application::setTargetFrameRate(300);
}

void UiManager::OnStart() {
  AdsCaller::Instance().HideBanner();
  audiosource = GetComponent<AudioSource>();
}

// The hit overlay has no sequence of its own; its time runs here, frame by frame.
void UiManager::OnFrame() { BloodLerp(); }

void UiManager::OnDestroyed() {
  // Only the registered controller: this runs while scenes are torn down,
  // when creating one would outlive the run.
  if (ApplovinMasterScript* ads = ApplovinMasterScript::instance.get()) ads->HideMrec();
}

// --- HUD ----------------------------------------------------------------------

void UiManager::GamePlayUI(bool b) {
  // The minimap is hidden by scaling it to zero, so its object stays active while the rest of the
  // HUD is switched off.
  SetActive(GamePlayObj, b);
  if (GameObject* map = MiniMapObj.get())
    map->transform().setLocalScale(b ? Vector3::one() : Vector3::zero());
  Log::Info(Format::Str(b));
}

// Shows the level clock itself; callers pass the same value.
void UiManager::TimertxtUI(float) {
  // At 125.7 seconds, 125.7 / 60 rounds down to 2 minutes, and the remainder 5.7 rounds down to 5
  // seconds.
  const float t = Variables::timer;
  const int minutes = Math::FloorToInt(t / 60.0f);
  const int seconds = Math::FloorToInt(std::fmod(t, 60.0f));
  SetText(Timetxt, Format::Padded(minutes) + ":" + Format::Padded(seconds));
}

void UiManager::KillstxtUI(int i) {
  LevelManager* level = LevelManager::instance.get();
  // Without a level manager there is no total to show, so the label keeps its old text.
  if (!level) return;
  SetText(Killstxt, Format::Str(i) + "/" + Format::Str(level->TotalKills));
}

void UiManager::Ammotxt(float t) { SetText(ammotxt, Format::Str(t)); }

void UiManager::WeaponNameUI(const std::string& name) { SetText(WeaponNametxt, name); }

void UiManager::WeaponsselectionUI(bool IsBomb) {
  Log::Info(Format::Str(IsBomb));
  // The two groups get opposite values, so a single call swaps the bomb controls with those of the
  // other weapons.
  SetActive(OtherWeapons, !IsBomb);
  SetActive(Bomb, IsBomb);
}

void UiManager::ForZoomImgUI(bool b) { SetActive(ForZoomImg, b); }

void UiManager::AutoFireUI() {
  Image* button = AutoShootBtn.get();
  if (!button) return;
  // The button's sprite is itself the on/off state read here. The else matters: two separate tests
  // would switch the picture and then switch it straight back. A sprite that is neither of the two
  // is left as it is.
  if (button->sprite == AutoShootOff) button->sprite = AutoShootOn;
  else if (button->sprite == AutoShootOn) button->sprite = AutoShootOff;
}

void UiManager::BulletHitBlood() {
  // Restarting the time on each hit keeps the overlay up: a second hit after 1.5 seconds gives it
  // a full 2 seconds more.
  SetEnabled(BulletHitImage, true);
  timeElapsed = 0.0f;
}

void UiManager::BloodLerp() {
  // Counts up to 2 seconds and then stops adding. From there on the image is disabled again each
  // frame, which changes nothing until BulletHitBlood sets the time back to 0.
  if (timeElapsed < 2.0f) timeElapsed += Time::deltaTime();
  else SetEnabled(BulletHitImage, false);
}

// Every call starts its own sequence, which carries its own value of f; the bar changes after the
// short wait, not before this returns.
void UiManager::HealthBar(float f) { StartSequence(HealthBarSequence(f)); }

Sequence UiManager::HealthBarSequence(float f) {
  co_await Wait(0.01f);
  if (Image* bar = HealthImg.get()) bar->setFillAmount(f);
}

void UiManager::FinalDamage(bool b) { SetEnabled(BloodImg, b); }

void UiManager::IsStillCharacterUI(bool b) {
  if (b) {
    SetActive(FireBtn_InPlaceJs, true);
  } else {
    SetActive(Joystick, true);
    SetActive(Joystick_fireBtn, true);
  }
}

void UiManager::IntroCount() {
  // Opens the panel that CountDown flips back at its end, so this method and that sequence belong
  // together.
  Toggle(IntroCountDownPanel);
  StartSequence(CountDown(1.0f));
}

Sequence UiManager::CountDown(float step) {
  // Looks the audio source up at each beep, as it may have gone during a wait.
  auto beep = [this](AudioClip* clip) {
    if (AudioSource* source = audiosource.get()) source->PlayOneShot(clip);
  };
  // With a step of 1 second the three numbers take 3 seconds, and the final word adds another 0.5
  // before the fight starts.
  for (const char* number : {"3", "2", "1"}) {
    SetText(count_txt, number);
    beep(CountDownHigh);
    co_await Wait(step);
  }
  SetText(count_txt, "ATTACk!!");
  beep(CountDownLow);
  co_await Wait(0.5f);
  Toggle(IntroCountDownPanel);
  // The flags are raised only after the panel has been flipped back, and the HUD comes on last, so
  // neither appears to run behind the countdown.
  Variables::TimerStart = true;
  Variables::GameStart = true;
  GamePlayUI(true);
}

void UiManager::RetrivePanelUI() { Toggle(RetrivePanel); }

void UiManager::PausedPanelUI() {
  // The figures are refreshed before the panels flip. The same call opens and closes the pause
  // screen, so the refresh happens both ways.
  HeaderAttribute(Cashtxt_pause.get(), Goldtxt_pause.get(), PLevelSlider_pause.get(),
                  PLevelstxt_pause.get());
  Toggle(PausedPanel);
  Toggle(HeaderPausePanel);
  Toggle(BackgroundPausePanel);
  Toggle(FooterPausePanel);
}

// Copies the stored balances and level progress to whichever widgets are passed. A null argument
// leaves that widget out, which lets the result panels refresh only the money or only the level
// bar. Without a store nothing changes.
void UiManager::HeaderAttribute(Text* cash, Text* gold, Slider* LevelSlider, Text* Leveltxt) {
  const DataManager* store = DataManager::instance.get();
  if (!store) return;
  if (cash) cash->setText(Format::Str(store->Cash));
  if (gold) gold->setText(Format::Str(store->Gold));
  if (LevelSlider) {
    // The maximum goes in first, so the value is set against the current range.
    LevelSlider->setMaxValue(static_cast<float>(store->MaxLevels));
    LevelSlider->setValue(static_cast<float>(store->NoOfLevelsCompleted));
  }
  if (Leveltxt)
    Leveltxt->setText(Format::Str(store->NoOfLevelsCompleted) + "/" + Format::Str(store->MaxLevels));
}

void UiManager::LoadingUI(const std::string& SceneName) {
  GameObject* panel = LoadingPanel.get();
  if (!panel) return;
  // The scene name is handed over before the panel is activated, so it is already there when the
  // loading script is switched on. If the panel is active already, only the name changes.
  if (LoadingScript* loading = panel->GetComponent<LoadingScript>()) loading->LoadingScene = SceneName;
  if (!panel->activeSelf()) panel->SetActive(true);
}

void UiManager::Victory_txt_UI(bool b) { SetActive(Victory_txt, b); }
void UiManager::Collapsed_txt_UI(bool b) { SetActive(Collapsed_txt, b); }
void UiManager::SceneChange_UI(bool b) { SetActive(SceneChange, b); }

// --- result panels ----------------------------------------------------------

void UiManager::RetriveUI() {
  // Both panels flip together, so one call swaps the continue offer for the lost panel when just
  // the offer is showing.
  Toggle(RetrivePanel);
  Toggle(LosePanel);
}

void UiManager::WonPanelUI() {
  HeaderAttribute(HeaderCash_won.get(), HEaderCoins_won.get(), LevelSlider_won.get(),
                  Leveltxt_won.get());
  // The rolls start from the balances the header shows.
  HeaderAttribute(Cash_won.get(), Coins_won.get(), nullptr, nullptr);
  // Rated once from the level clock and passed to the sequence by value, so later changes to the
  // clock or to NoOfStars don't alter the stars being shown.
  NoOfStars = StarsFor(Variables::timer);
  Toggle(WonPanel);
  AdsCaller::Instance().ShowADS();
  StartSequence(WonSequence(NoOfStars));
}

// Reveals the won panel in stages: header and background, stars, headshots, kills, gold, cash,
// then the level bar and the footer. Each co_await finishes before the next begins, so gold is
// paid before the cash roll starts, and the footer waits for both payments.
Sequence UiManager::WonSequence(int stars) {
  co_await Wait(1.0f);
  Toggle(won_header);
  Toggle(won_bg);
  co_await Wait(1.5f);
  for (int i = 0; i <= stars; ++i) {
    // Indexes past the end of the list are skipped, though their half-second wait still runs.
    if (static_cast<std::size_t>(i) < LevelStars.size()) SetActive(LevelStars[i], true);
    co_await Wait(0.5f);
  }
  co_await Wait(1.0f);
  co_await CountUp(HeadShot_won, Variables::HeadShots, 0.1f);
  co_await Wait(1.0f);
  co_await CountUp(Kills_won, Variables::Kills, 0.001f);
  co_await Wait(1.0f);
  co_await RollUpAndPay(Coins_won, HEaderCoins_won, kGold, Variables::coins, 1e-29f);
  co_await Wait(0.5f);
  co_await RollUpAndPay(Cash_won, HeaderCash_won, kCash, Variables::Cash, 1e-6f);
  // Counted with the rewards, and shown on the header's level bar.
  LevelsCompleted::CountPlayedLevel();
  // The money arguments are null because RollUpAndPay has already updated those labels; only the
  // level bar needs the new count.
  HeaderAttribute(nullptr, nullptr, LevelSlider_won.get(), Leveltxt_won.get());
  co_await Wait(0.7f);
  Toggle(won_footer_btns);
}

void UiManager::LosePanelUI() {
  // Fills the header and the roll labels with the balances as they are before any reward, so the
  // rolls continue from the shown amounts.
  HeaderAttribute(HeaderCash_lose.get(), HEaderCoins_lose.get(), LevelSlider_lose.get(),
                  Leveltxt_lose.get());
  HeaderAttribute(Cash_lose.get(), Coins_lose.get(), nullptr, nullptr);
  // Toggle would open a hidden offer, so it is called only when the offer is showing.
  if (PopupPanel* offer = RetrivePanel.get(); offer && offer->isShown()) offer->Toggle();
  Toggle(LosePanel);
  StartSequence(LostSequence());
}

// Follows the stages of the won sequence without stars or level counting: the panel parts,
// headshots, kills, gold and cash, with the footer last. The rewards are paid here as well, from
// the same counters.
Sequence UiManager::LostSequence() {
  co_await Wait(1.0f);
  AdsCaller::Instance().ShowADS();
  Toggle(HeaderLosePanel);
  Toggle(BgLosePanel);
  co_await Wait(1.0f);
  co_await CountUp(HeadShot_lose, Variables::HeadShots, 0.1f);
  co_await Wait(0.5f);
  co_await CountUp(Kills_lose, Variables::Kills, 0.1f);
  co_await Wait(0.5f);
  co_await RollUpAndPay(Coins_lose, HEaderCoins_lose, kGold, Variables::coins, 1e-8f);
  co_await Wait(0.5f);
  co_await RollUpAndPay(Cash_lose, HeaderCash_lose, kCash, Variables::Cash, 1e-6f);
  co_await Wait(0.7f);
  Toggle(FooterLosePanel);
}

// Publishes the fields and operations under text names. Each string is a key of its own, so
// renaming a member in C++ doesn't change it, and odd spellings must stay as they are for anything
// that looks them up. HeaderAttribute is left out of the operations and is called from C++ only.
REFLECT_TYPE(UiManager) {
  using U = UiManager;
  type.StaticField("instance", &U::instance)
      .Field("GamePlayObj", &U::GamePlayObj)
      .Field("MiniMapObj", &U::MiniMapObj)
      .Field("AutoShootBtn", &U::AutoShootBtn)
      .Field("AutoShootOff", &U::AutoShootOff)
      .Field("AutoShootOn", &U::AutoShootOn)
      .Field("WeaponNametxt", &U::WeaponNametxt)
      .Field("ammotxt", &U::ammotxt)
      .Field("Bomb", &U::Bomb)
      .Field("OtherWeapons", &U::OtherWeapons)
      .Field("Timetxt", &U::Timetxt)
      .Field("Killstxt", &U::Killstxt)
      .Field("DescritonPanel", &U::DescritonPanel)
      .Field("IntroCountDownPanel", &U::IntroCountDownPanel)
      .Field("count_txt", &U::count_txt)
      .Field("RetrivePanel", &U::RetrivePanel)
      .Field("WonPanel", &U::WonPanel)
      .Field("won_header", &U::won_header)
      .Field("won_bg", &U::won_bg)
      .Field("won_footer_btns", &U::won_footer_btns)
      .Field("LevelStars", &U::LevelStars)
      .Field("HEaderCoins_won", &U::HEaderCoins_won)
      .Field("HeaderCash_won", &U::HeaderCash_won)
      .Field("Leveltxt_won", &U::Leveltxt_won)
      .Field("LevelSlider_won", &U::LevelSlider_won)
      .Field("HeadShot_won", &U::HeadShot_won)
      .Field("Kills_won", &U::Kills_won)
      .Field("Coins_won", &U::Coins_won)
      .Field("Cash_won", &U::Cash_won)
      .Field("Victory_txt", &U::Victory_txt)
      .Field("Footer_won", &U::Footer_won)
      .Field("LosePanel", &U::LosePanel)
      .Field("HeaderLosePanel", &U::HeaderLosePanel)
      .Field("BgLosePanel", &U::BgLosePanel)
      .Field("FooterLosePanel", &U::FooterLosePanel)
      .Field("HEaderCoins_lose", &U::HEaderCoins_lose)
      .Field("HeaderCash_lose", &U::HeaderCash_lose)
      .Field("Leveltxt_lose", &U::Leveltxt_lose)
      .Field("LevelSlider_lose", &U::LevelSlider_lose)
      .Field("HeadShot_lose", &U::HeadShot_lose)
      .Field("Kills_lose", &U::Kills_lose)
      .Field("Coins_lose", &U::Coins_lose)
      .Field("Cash_lose", &U::Cash_lose)
      .Field("Collapsed_txt", &U::Collapsed_txt)
      .Field("CountDownHigh", &U::CountDownHigh)
      .Field("CountDownLow", &U::CountDownLow)
      .Field("PausedPanel", &U::PausedPanel)
      .Field("HeaderPausePanel", &U::HeaderPausePanel)
      .Field("BackgroundPausePanel", &U::BackgroundPausePanel)
      .Field("FooterPausePanel", &U::FooterPausePanel)
      .Field("Goldtxt_pause", &U::Goldtxt_pause)
      .Field("Cashtxt_pause", &U::Cashtxt_pause)
      .Field("PLevelSlider_pause", &U::PLevelSlider_pause)
      .Field("PLevelstxt_pause", &U::PLevelstxt_pause)
      .Field("paused", &U::paused)
      .Field("LoadingPanel", &U::LoadingPanel)
      .Field("BulletHitImage", &U::BulletHitImage)
      .Field("BloodImg", &U::BloodImg)
      .Field("HealthImg", &U::HealthImg)
      .Field("timeElapsed", &U::timeElapsed)
      .Field("NoOfStars", &U::NoOfStars)
      .Field("Joystick", &U::Joystick)
      .Field("Joystick_fireBtn", &U::Joystick_fireBtn)
      .Field("FireBtn_InPlaceJs", &U::FireBtn_InPlaceJs)
      .Field("SceneChange", &U::SceneChange)
      .Field("ForZoomImg", &U::ForZoomImg)
      .Field("audiosource", &U::audiosource)
      .Field("connectivitypanel", &U::connectivitypanel)
      .Operation("GamePlayUI", &U::GamePlayUI)
      .Operation("TimertxtUI", &U::TimertxtUI)
      .Operation("KillstxtUI", &U::KillstxtUI)
      .Operation("Ammotxt", &U::Ammotxt)
      .Operation("WeaponNameUI", &U::WeaponNameUI)
      .Operation("WeaponsselectionUI", &U::WeaponsselectionUI)
      .Operation("ForZoomImgUI", &U::ForZoomImgUI)
      .Operation("AutoFireUI", &U::AutoFireUI)
      .Operation("BulletHitBlood", &U::BulletHitBlood)
      .Operation("HealthBar", &U::HealthBar)
      .Operation("FinalDamage", &U::FinalDamage)
      .Operation("IsStillCharacterUI", &U::IsStillCharacterUI)
      .Operation("IntroCount", &U::IntroCount)
      .Operation("RetrivePanelUI", &U::RetrivePanelUI)
      .Operation("PausedPanelUI", &U::PausedPanelUI)
      .Operation("LoadingUI", &U::LoadingUI)
      .Operation("Victory_txt_UI", &U::Victory_txt_UI)
      .Operation("Collapsed_txt_UI", &U::Collapsed_txt_UI)
      .Operation("SceneChange_UI", &U::SceneChange_UI)
      .Operation("RetriveUI", &U::RetriveUI)
      .Operation("LosePanelUI", &U::LosePanelUI)
      .Operation("WonPanelUI", &U::WonPanelUI)
      .Operation("BloodLerp", &U::BloodLerp);
}
