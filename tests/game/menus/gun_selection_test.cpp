// The gun screen: what it opens on, previews, buying a gun, the bars, the
// way out and the top-ups, on the real scene.
#include <gmock/gmock.h>

#include <fstream>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "app/LoadingScript.h"
#include "engine/sdk/simulated_ad_network.h"
#include "game/menus/gun_screen.h"
#include "platform/application.h"
#include "platform/format.h"
#include "support/case_names.h"

namespace menus_tests {
namespace {

using ::testing::ElementsAre;

// Expands to a bare if around GTEST_SKIP, which returns from the function it stands in, so it
// belongs directly in a test body and ahead of the steps that need a connection. A machine without
// one then reports the test as skipped, not failed.
#define SKIP_WITHOUT_NETWORK()                                          \
  if (Application::internetReachability() == NetworkReachability::NotReachable) \
  GTEST_SKIP() << "this machine reports no network"

// The price text sits on the first child of the Price object, so the label must keep child index 0
// for this lookup to reach a Text.
std::string PriceLabel(const GunSelectionController& s) {
  return s.Price->gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>()->text();
}

// Starts from a store with no values at all, so whatever is found in it afterwards was written
// while the screen opened.
TEST(GunScreenOnAnEmptyStore, OpensOnTheOwnedFirstGunWithTheGrenadeStoredAlongside) {
  GunScreen gun;
  GunSelectionController& s = gun.screen();
  // The default of -1 tells a key that was never written from a stored 0. That is how the check on
  // Guns1 below shows that the screen left the key alone.
  EXPECT_EQ(Prefs::GetInt("Guns0", -1), 1);
  EXPECT_EQ(Prefs::GetInt("Guns6", -1), 1) << "the grenade goes with every loadout";
  EXPECT_EQ(Prefs::GetInt("Guns1", -1), -1) << "nothing else is given away";
  EXPECT_EQ(GunScreen::TextOf(s.GunNametxt), "Kestrel Carbine");
  EXPECT_TRUE(GunScreen::Shown(s.Select));
  EXPECT_FALSE(GunScreen::Shown(s.Buy));
  EXPECT_FALSE(GunScreen::Shown(s.BuySkinBtn));
  EXPECT_FALSE(s.Price->gameObject().activeSelf());
  EXPECT_TRUE(GunScreen::PanelOpen(s.SkinSelectionPanel));
  EXPECT_THAT(gun.ShownModels(), ElementsAre(0));
  EXPECT_EQ(GunScreen::TextOf(s.Cashtxt), "0");
  EXPECT_EQ(GunScreen::TextOf(s.Levelstxt), "0/10");
}

// The description list has exactly kGrenade rows, so offered guns run from 0 to kGrenade - 1 and
// the grenade's own index is the first one past the end.
TEST(GunScreenOnAnEmptyStore, NeverOffersTheGrenade) {
  GunScreen gun;
  GunSelectionController& s = gun.screen();
  EXPECT_EQ(s._gunsdescription.size(), static_cast<std::size_t>(GunSelectionController::kGrenade));
  // Gun 3 is previewed first so that a refused preview can be told from a fallback: the index, the
  // stored number and the model must all stay at 3 and not return to the opening gun 0.
  s.PreviewWeapons(3);
  s.PreviewWeapons(GunSelectionController::kGrenade);
  EXPECT_EQ(s.WeaponIndex, 3);
  EXPECT_EQ(gun.store().GunNumber, 3);
  EXPECT_THAT(gun.ShownModels(), ElementsAre(3));
}

struct PreviewCase {
  const char* name;
  // googletest finds this friend through its argument type and prints the case's name in failure
  // messages in place of the raw bytes of the struct.
  friend void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }
  int gun;
  const char* title;
  const char* price;  // null: owned, no price tag
};

class Previewing : public ::testing::TestWithParam<PreviewCase> {};

// One preview call has to update everything together: the index, the stored gun number, the single
// visible model, the title, and either Select with the skin row or Buy with the price tag.
TEST_P(Previewing, ShowsOneModelAndStoresTheGunAsTheOneToOpenOn) {
  const PreviewCase& c = GetParam();
  // The stored Guns2 makes the BoughtRifle case owned. Gun 0 needs no entry, since opening the
  // screen grants it, and guns 1 and 5 stay unowned.
  GunScreen gun({{"Guns2", 1}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(c.gun);
  gun.Settle();
  EXPECT_EQ(s.WeaponIndex, c.gun);
  EXPECT_EQ(Prefs::GetInt("GunNumber", -1), c.gun);
  EXPECT_THAT(gun.ShownModels(), ElementsAre(c.gun));
  EXPECT_EQ(GunScreen::TextOf(s.GunNametxt), c.title);
  // The null price doubles as the ownership flag, so a new case for an unowned gun must carry a
  // price text.
  const bool owned = c.price == nullptr;
  EXPECT_EQ(GunScreen::Shown(s.Select), owned);
  EXPECT_EQ(GunScreen::Shown(s.Buy), !owned);
  EXPECT_EQ(GunScreen::PanelOpen(s.SkinSelectionPanel), owned);
  EXPECT_EQ(s.Price->gameObject().activeSelf(), !owned);
  // Comparing a std::string with a null pointer is undefined, so the label is compared only for a
  // case that has a price.
  if (!owned) {
    EXPECT_EQ(PriceLabel(s), c.price);
  }
}

INSTANTIATE_TEST_SUITE_P(Guns, Previewing,
                         ::testing::Values(PreviewCase{"FirstGun", 0, "Kestrel Carbine", nullptr},
                                           PreviewCase{"UnownedSmg", 1, "Hornet SMG", "1500"},
                                           PreviewCase{"BoughtRifle", 2, "Bulldog Rifle", nullptr},
                                           PreviewCase{"DearestGun", 5, "Falcon Sniper", "12000"}),
                         testing_support::ByName());

// The skin row slides open for an owned gun and shut for an unowned one. Previews that arrive in
// mid-slide must not leave it in the state of an earlier gun.
TEST(SkinRow, FollowsTheGunShownLastThroughQuickTaps) {
  GunScreen gun({{"Guns2", 1}});
  GunSelectionController& s = gun.screen();
  // A precondition: the row must still be sliding open for gun 0 when gun 1 is previewed, or the
  // first half would not test an interrupted slide.
  ASSERT_TRUE(s.SkinSelectionPanel->GetComponent<PopupPanel>()->isSliding());
  s.PreviewWeapons(1);
  gun.Settle();
  EXPECT_FALSE(GunScreen::PanelOpen(s.SkinSelectionPanel)) << "an unowned gun has no skins to pick";
  // The wanted states run open for gun 2, shut for gun 1, open for gun 0, only three frames apart.
  // Only the last request may decide where the row comes to rest.
  s.PreviewWeapons(2);
  gun.game().RunFrames(3);
  s.PreviewWeapons(1);
  gun.game().RunFrames(3);
  s.PreviewWeapons(0);
  gun.Settle();
  EXPECT_TRUE(GunScreen::PanelOpen(s.SkinSelectionPanel));
}

// The script's times count in game seconds. Next at 0.5 moves from gun 0 to 1, Next at 2 lands
// while the notice is open, and Previous at 3.5 moves from 1 back to 0. Had the second tap got
// through, the index would read 2 at the check after it.
TEST(PreviewArrows, TakeTapsOnlyWhileNoNoticeCoversThem) {
  testing_support::TempDir dir;
  const std::filesystem::path script = dir.path() / "taps.jsonl";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before GunScreen is given its path. The arrows' paths contain the title of the gun on
  // show, which is why the later taps name the second gun.
  std::ofstream(script) << "{\"at\": 0.5, \"tap\": \"Guns/Kestrel Carbine/Arrows/Next\"}\n"
                           "{\"at\": 2, \"tap\": \"Guns/Hornet SMG/Arrows/Next\"}\n"
                           "{\"at\": 3.5, \"tap\": \"Guns/Hornet SMG/Arrows/Previous\"}\n";
  GunScreen gun({}, {}, script);
  GunSelectionController& s = gun.screen();
  gun.game().RunFor(1.0);
  ASSERT_EQ(s.WeaponIndex, 1);
  // The store holds no cash, so asking to buy the 1500 gun opens the notice that has to cover the
  // arrows when the tap at 2 seconds comes.
  s.BuyBtn();
  gun.game().RunFor(1.5);
  ASSERT_TRUE(GunScreen::PanelOpen(s.YouDonotHaveEnoughCash));
  EXPECT_EQ(s.WeaponIndex, 1) << "the open notice took the tap";
  gun.Tap("Canvas/NotEnoughCash/Card/Ok");
  gun.game().RunFor(1.5);
  EXPECT_EQ(s.WeaponIndex, 0);
}

// Two presses, at 1 and 2 seconds, with a release between them so that the second is a new press.
// The run stops at about 1.5 to see the notice closed with no loading screen yet, then goes on
// past 2 to see the screen leave.
TEST(TheBackKey, ClosesTheOpenNoticeFirstThenLeavesForTheLevels) {
  testing_support::TempDir dir;
  const std::filesystem::path script = dir.path() / "keys.jsonl";
  std::ofstream(script) << "{\"at\": 1, \"key\": \"Back\", \"down\": true}\n"
                           "{\"at\": 1.1, \"key\": \"Back\", \"down\": false}\n"
                           "{\"at\": 2, \"key\": \"Back\", \"down\": true}\n"
                           "{\"at\": 2.1, \"key\": \"Back\", \"down\": false}\n";
  GunScreen gun({}, {}, script);
  GunSelectionController& s = gun.screen();
  // Toggle flips the panel, so this opens the notice only because it starts out closed.
  s.YouDonotHaveEnoughCash->GetComponent<PopupPanel>()->Toggle();
  gun.game().RunFor(1.5);
  EXPECT_FALSE(GunScreen::PanelOpen(s.YouDonotHaveEnoughCash));
  EXPECT_FALSE(s.LoaidngObj->activeSelf());
  gun.game().RunFor(1.0);
  ASSERT_TRUE(s.LoaidngObj->activeSelf());
  EXPECT_EQ(s.LoaidngObj->GetComponent<LoadingScript>()->LoadingScene, "LevelSelection");
}

// Two screens share one data directory, so the second knows of the first only what was stored. The
// stored gun number has to drive both what is drawn and what Buy acts on.
TEST(GunScreenReopened, ShowsTheUnownedGunPreviewedLastAndBuysThatOne) {
  testing_support::TempDir data;
  {
    // The inner scope ends the first screen before the second opens on the same directory.
    GunScreen first({{"Cash", 3000}}, data.path());
    first.screen().PreviewWeapons(2);
  }
  GunScreen again({}, data.path());
  GunSelectionController& s = again.screen();
  EXPECT_EQ(GunScreen::TextOf(s.GunNametxt), "Bulldog Rifle");
  EXPECT_THAT(again.ShownModels(), ElementsAre(2));
  EXPECT_TRUE(GunScreen::Shown(s.Buy));
  EXPECT_FALSE(GunScreen::Shown(s.Select));
  s.BuyBtn();
  s.BuyingConfirmation();
  EXPECT_EQ(Prefs::GetInt("Guns2", 0), 1) << "buy acts on the gun shown";
  // The stored 3000 is exactly the price of gun 2, so the balance ends at 0. A purchase of another
  // gun would show in the Guns2 check above.
  EXPECT_EQ(again.store().Cash, 0);
}

// No gun has index 42, so the stored number cannot be used as it is: the title, the index and the
// model must all fall back to gun 0.
TEST(GunScreenReopened, AStoredGunWithoutARowOpensOnTheFirstGun) {
  GunScreen gun({{"GunNumber", 42}});
  EXPECT_EQ(GunScreen::TextOf(gun.screen().GunNametxt), "Kestrel Carbine");
  EXPECT_EQ(gun.screen().WeaponIndex, 0);
  EXPECT_THAT(gun.ShownModels(), ElementsAre(0));
}

struct PurchaseCase {
  const char* name;
  friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
  int cash;
  bool bought;
};

class GunPurchases : public ::testing::TestWithParam<PurchaseCase> {};

// Gun 1 costs 1500 and the limit is inclusive: 1500 leaves 0, 4000 leaves 2500, and 1499 opens the
// notice and stays 1499. The ownership key, the buttons, the skin row and the congratulation must
// all follow the same outcome.
TEST_P(GunPurchases, TakesThePriceOnceWhenTheCashCoversIt) {
  const PurchaseCase& c = GetParam();
  GunScreen gun({{"Cash", c.cash}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  gun.Settle();
  s.BuyBtn();
  gun.Settle();
  EXPECT_EQ(GunScreen::PanelOpen(s.BuytheCurrentWeapon), c.bought);
  EXPECT_EQ(GunScreen::PanelOpen(s.YouDonotHaveEnoughCash), !c.bought);
  // The confirmation opens only when the cash covers the price, so the short case has nothing to
  // accept and goes straight to the final checks.
  if (c.bought) gun.Tap("Canvas/GunConfirmation/Card/Confirm");
  gun.Settle();
  EXPECT_EQ(gun.store().Cash, c.bought ? c.cash - 1500 : c.cash);
  EXPECT_EQ(Prefs::GetInt("Guns1", 0), c.bought ? 1 : 0);
  EXPECT_EQ(GunScreen::Shown(s.Select), c.bought);
  EXPECT_EQ(GunScreen::Shown(s.Buy), !c.bought);
  EXPECT_EQ(GunScreen::PanelOpen(s.SkinSelectionPanel), c.bought);
  EXPECT_EQ(GunScreen::PanelOpen(s.CongretssPanel), c.bought);
  EXPECT_FALSE(GunScreen::PanelOpen(s.BuytheCurrentWeapon));
  // Compared with the store's balance and not with a fixed text, so a header that was not redrawn
  // after the purchase fails here.
  EXPECT_EQ(GunScreen::TextOf(s.Cashtxt), Format::Str(gun.store().Cash));
}

INSTANTIATE_TEST_SUITE_P(Balances, GunPurchases,
                         ::testing::Values(PurchaseCase{"ExactlyThePrice", 1500, true},
                                           PurchaseCase{"MoreThanThePrice", 4000, true},
                                           PurchaseCase{"OneShort", 1499, false}),
                         testing_support::ByName());

// The first two taps come with no settling between them, the third after the panel has had time to
// close. One charge leaves 5000 - 1500 = 3500, while a second would leave 2000.
TEST(BuyingAGun, ADoubleTapOnTheAcceptButtonChargesOnce) {
  GunScreen gun({{"Cash", 5000}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  s.BuyBtn();
  gun.Settle();
  gun.Tap("Canvas/GunConfirmation/Card/Confirm");
  gun.Tap("Canvas/GunConfirmation/Card/Confirm");
  gun.Settle();
  gun.Tap("Canvas/GunConfirmation/Card/Confirm");
  EXPECT_EQ(gun.store().Cash, 3500);
  // The saved balance is checked beside the one in memory, so that both agree after the repeated
  // taps.
  EXPECT_EQ(Prefs::GetInt("Cash", -1), 3500);
}

// Calls the confirmation directly, without BuyBtn and its balance check. The accept step must
// therefore compare 1000 with the price of 1500 itself and leave both cash and ownership alone.
TEST(BuyingAGun, AnAcceptThatNoLongerFitsTheBalanceChargesNothing) {
  GunScreen gun({{"Cash", 1000}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  s.BuyingConfirmation();
  EXPECT_EQ(gun.store().Cash, 1000);
  EXPECT_EQ(Prefs::GetInt("Guns1", 0), 0);
}

TEST(BuyingAGun, AnOwnedGunIsNotSoldAgain) {
  // The value 2 is neither the 1 that drawing takes as owned nor an absent key. The Buy button
  // therefore shows, yet BuyBtn opens no panel and the confirmation takes no cash.
  GunScreen gun({{"Cash", 5000}, {"Guns3", 2}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(3);
  gun.Settle();
  EXPECT_TRUE(GunScreen::Shown(s.Buy)) << "only 1 reads as owned when drawn";
  s.BuyBtn();
  gun.Settle();
  EXPECT_FALSE(GunScreen::PanelOpen(s.BuytheCurrentWeapon));
  EXPECT_FALSE(GunScreen::PanelOpen(s.YouDonotHaveEnoughCash));
  s.BuyingConfirmation();
  EXPECT_EQ(gun.store().Cash, 5000);
}

TEST(PropertyBars, EaseFromWhereTheyStandToTheGunsValuesInAFifthOfASecond) {
  GunScreen gun;
  GunSelectionController& s = gun.screen();
  gun.Settle();
  ASSERT_FLOAT_EQ(s.ScopeFiller->fillAmount(), 0.40f);
  EXPECT_EQ(GunScreen::TextOf(s.Scopetxt), "40%");
  // Overwrites gun 1's row before it is previewed, so the distance the bar travels is fixed by the
  // test: from 0.40 to 0.75.
  s._gunsdescription[1].scope = 75;
  s.PreviewWeapons(1);
  gun.game().RunFor(0.1);
  const float halfway = s.ScopeFiller->fillAmount();
  // Halfway through the fifth of a second an even ease would stand near 0.575. The wide window
  // leaves room for frame timing but excludes a bar that has not moved or has already arrived.
  EXPECT_GT(halfway, 0.45f);
  EXPECT_LT(halfway, 0.70f);
  // The text must follow the moving fill and not jump to the final number, so it is compared with
  // the fill read at this same moment.
  EXPECT_EQ(GunScreen::TextOf(s.Scopetxt), Format::Str(halfway * 100.0f) + "%");
  // Together with the first 0.1 this makes 0.25 seconds, just past the ease's 0.2, so the bars
  // must now stand exactly on their targets.
  gun.game().RunFor(0.15);
  EXPECT_FLOAT_EQ(s.ScopeFiller->fillAmount(), 0.75f);
  EXPECT_EQ(GunScreen::TextOf(s.Scopetxt), "75%");
  EXPECT_FLOAT_EQ(s.FireFiller->fillAmount(), 0.90f);
  EXPECT_EQ(GunScreen::TextOf(s.Firetxt), "90%");
  EXPECT_FLOAT_EQ(s.RangeFiller->fillAmount(), 0.30f);
  EXPECT_EQ(GunScreen::TextOf(s.Rangetxt), "30%");
}

TEST(LeavingTheGunScreen, SelectOpensTheLoadingScreenForTheFightOnce) {
  GunScreen gun;
  GunSelectionController& s = gun.screen();
  ASSERT_FALSE(s.LoaidngObj->activeSelf());
  gun.Tap("Canvas/Select");
  ASSERT_TRUE(s.LoaidngObj->activeSelf());
  EXPECT_EQ(s.LoaidngObj->GetComponent<LoadingScript>()->LoadingScene, "GamePlay");
  // Asks for another scene while the loading screen is already active. The first destination has
  // to stay.
  s.Nextscene("LevelSelection");
  EXPECT_EQ(s.LoaidngObj->GetComponent<LoadingScript>()->LoadingScene, "GamePlay")
      << "a loading screen already on its way is not redirected";
}

// The first view of the MRec format decides. With no such view the answer is false, the same as
// for one that is hidden.
bool MrecShown(GunScreen& gun) {
  for (const engine::AdViewState& view : gun.game().session().ads().Views())
    if (view.format == engine::AdFormat::MRec) return view.shown;
  return false;
}

// Each setting gets a fresh screen, so an ad shown in one pass cannot carry over into the other.
// The switch must be set before the tap, because Select acts on it.
TEST(LeavingTheGunScreen, SelectShowsTheAdsOnlyWhenTheMenuInterstitialIsSwitchedOn) {
  for (const bool on : {false, true}) {
    GunScreen gun;
    gun.game().RunFrames(10);
    ApplovinMasterScript::Instance().mainmenuInter = on;
    gun.Tap("Canvas/Select");
    EXPECT_EQ(MrecShown(gun), on) << (on ? "switched on" : "switched off");
  }
}

// The rectangle is shown by hand, so its disappearance can only come from the screen being
// destroyed. The one frame after Destroy gives the destruction time to take effect.
TEST(LeavingTheGunScreen, TheMrecGoesWithTheScreen) {
  GunScreen gun;
  gun.game().RunFrames(10);
  ApplovinMasterScript::Instance().ShowMrec();
  ASSERT_TRUE(MrecShown(gun));
  Object::Destroy(gun.screen().gameObject());
  gun.game().RunFrames(1);
  EXPECT_FALSE(MrecShown(gun));
}

// --- top-ups -------------------------------------------------------------------

struct TopUpCase {
  const char* name;
  friend void PrintTo(const TopUpCase& c, std::ostream* os) { *os << c.name; }
  // A plain function pointer, so the lambdas in the case list must not capture anything.
  void (*request)(GunSelectionController&);
  // The cash and gold members are the amounts added by the reward, not the balances expected at
  // the end.
  int cash;
  int gold;
};

class RewardedTopUps : public ::testing::TestWithParam<TopUpCase> {};

// Requesting a view only opens the ad canvas and leaves a handler waiting. The test then raises
// the reward event itself in place of a finished ad. Starting from 10 and 20 shows that the reward
// is added to the balance, for example 10 + 100 = 110.
TEST_P(RewardedTopUps, PayTheHandlersAmountWhenTheRewardComes) {
  SKIP_WITHOUT_NETWORK();
  const TopUpCase& c = GetParam();
  GunScreen gun({{"Cash", 10}, {"Gold", 20}});
  c.request(gun.screen());
  EXPECT_TRUE(ApplovinMasterScript::Instance().rewardedadcanvas->activeSelf());
  EXPECT_EQ(gun.store().Cash, 10) << "nothing before the reward";
  ApplovinMasterScript::rewardEvent.Invoke();
  EXPECT_EQ(gun.store().Cash, 10 + c.cash);
  EXPECT_EQ(gun.store().Gold, 20 + c.gold);
  EXPECT_EQ(GunScreen::TextOf(gun.screen().Cashtxt), Format::Str(10 + c.cash));
  EXPECT_EQ(GunScreen::TextOf(gun.screen().Goldtxt), Format::Str(20 + c.gold));
}

// The amount depends on which handler the request leaves waiting: the first two requests end in
// the notification amounts of 100 and 50, the other two in the screen's own 50 and 20.
INSTANTIATE_TEST_SUITE_P(
    Requests, RewardedTopUps,
    ::testing::Values(
        TopUpCase{"AddCashOf500PaysTheNotifications100", [](GunSelectionController& s) { s.AddCash(500); }, 100, 0},
        TopUpCase{"AddGoldPaysTheNotifications50", [](GunSelectionController& s) { s.AddGold(7); }, 0, 50},
        TopUpCase{"OwnCashViewPays50", [](GunSelectionController& s) { s.AddCashRewarded(); }, 50, 0},
        TopUpCase{"OwnGoldViewPays20", [](GunSelectionController& s) { s.AddGoldRewarded(); }, 0, 20}),
    testing_support::ByName());

// Runs the same four requests with the connection forced off, so it needs no network and no skip.
TEST_P(RewardedTopUps, OfflineOpenTheConnectionNoticeAndPayNothing) {
  const TopUpCase& c = GetParam();
  GunScreen gun({{"Cash", 10}, {"Gold", 20}});
  gun.Offline(true);
  // The event is static and outlives each screen. A handler left by an earlier test would make the
  // emptiness check below fail and could pay out on Invoke.
  ApplovinMasterScript::rewardEvent.Clear();
  c.request(gun.screen());
  gun.Settle();
  EXPECT_TRUE(GunScreen::PanelOpen(gun.screen().InternetConnectivityPanel));
  EXPECT_FALSE(ApplovinMasterScript::Instance().rewardedadcanvas->activeSelf());
  EXPECT_TRUE(ApplovinMasterScript::rewardEvent.empty()) << "no handler waits for a reward";
  ApplovinMasterScript::rewardEvent.Invoke();
  EXPECT_EQ(gun.store().Cash, 10);
  EXPECT_EQ(gun.store().Gold, 20);
}

TEST(TopUpPanels, OfflineTheConnectionNoticeOpensInstead) {
  GunScreen gun;
  GunSelectionController& s = gun.screen();
  gun.Offline(true);
  gun.Tap("Canvas/Cash/More");
  gun.Settle();
  EXPECT_FALSE(GunScreen::PanelOpen(s.Cashpanel));
  EXPECT_TRUE(GunScreen::PanelOpen(s.InternetConnectivityPanel));
  gun.Offline(false);
  // Going back online restores the machine's own reachability, which may be none. A plain return
  // keeps the result of the offline half, where a skip would mark the whole test as skipped.
  if (Application::internetReachability() == NetworkReachability::NotReachable) return;
  gun.Tap("Canvas/Gold/More");
  gun.Settle();
  EXPECT_TRUE(GunScreen::PanelOpen(s.GoldPanel));
}

// Calls the reward handler directly, as if a view had just ended. The 50 is paid on top of 5 and
// the cash panel closes although the connection is gone, and the connection notice opens as well.
TEST(TopUpPanels, TheOwnCashRewardPaysOfflineAndClosesTheCashPanel) {
  GunScreen gun({{"Cash", 5}});
  GunSelectionController& s = gun.screen();
  s.Cashpanel->GetComponent<PopupPanel>()->Toggle();
  gun.Settle();
  gun.Offline(true);
  s.addcashRewardEvent();
  gun.Settle();
  EXPECT_EQ(gun.store().Cash, 55);
  EXPECT_FALSE(GunScreen::PanelOpen(s.Cashpanel));
  EXPECT_TRUE(GunScreen::PanelOpen(s.InternetConnectivityPanel));
}

// The events are static, so the screen must listen only while enabled. Enabling it again has to
// subscribe it once: 200 is one further payment, whereas a doubled subscription would give 300.
TEST(TopUpNotifications, PayOnlyWhileTheScreenIsEnabled) {
  GunScreen gun;
  GunSelectionController& s = gun.screen();
  AdsCaller::_addcash.Invoke();
  AdsCaller::_addGold.Invoke();
  EXPECT_EQ(gun.store().Cash, 100);
  EXPECT_EQ(gun.store().Gold, 50);
  s.setEnabled(false);
  AdsCaller::_addcash.Invoke();
  AdsCaller::_addGold.Invoke();
  EXPECT_EQ(gun.store().Cash, 100);
  EXPECT_EQ(gun.store().Gold, 50);
  s.setEnabled(true);
  AdsCaller::_addcash.Invoke();
  EXPECT_EQ(gun.store().Cash, 200) << "enabled again, once";
}

}  // namespace
}  // namespace menus_tests
