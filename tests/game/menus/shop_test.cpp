// The shop's three unlock results: the keys each opens (and leaves), the
// no-ads flag, and the congratulation that finishes every one of them.
#include "menus/ShopController.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "game/menus/menu_session.h"
#include "platform/store.h"
#include "support/case_names.h"

namespace menu_tests {
namespace {

// Calls the shop's unlock results directly, then buys the same offers through a store with a set
// outcome, and reads back the Prefs keys for levels, guns and skins. LevelKeys and GunKeys build
// the expected key names, KeysNotAt compares them with what is stored, and ExpectFinishedWith
// checks the shared ending. That ending is timed: the sound is checked before the panels settle,
// so ExpectFinishedWith has to follow the result without running the game in between.
constexpr const char* kShop = "Canvas/Shop";
constexpr const char* kCongrats = "Canvas/ShopCongrats";

// The digits are mode, then level, both from 0: five levels give Levels00 to Levels04 and Levels10
// to Levels14, ten keys.
std::vector<std::string> LevelKeys(int levels) {
  std::vector<std::string> keys;
  for (int m = 0; m < 2; ++m)
    for (int l = 0; l < levels; ++l) keys.push_back("Levels" + std::to_string(m) + std::to_string(l));
  return keys;
}

// Seven guns with three skins give Guns0 to Guns6 and Material00 to Material62, 7 + 21 = 28 keys.
// The Material digits are gun, then skin.
std::vector<std::string> GunKeys(int guns, int skins) {
  std::vector<std::string> keys;
  for (int g = 0; g < guns; ++g) keys.push_back("Guns" + std::to_string(g));
  for (int g = 0; g < guns; ++g)
    for (int s = 0; s < skins; ++s) keys.push_back("Material" + std::to_string(g) + std::to_string(s));
  return keys;
}

class Shop : public MenuTest {
 protected:
  void Open(MenuStart start = {}) {
    Start(std::move(start));
    At<Button>("Canvas/Right/Shop")->Click();
    Settle();
    ASSERT_TRUE(Shown(kShop));
    // The jingle is later recognised only by this source playing, so the sound of the tap has to
    // be over first.
    ASSERT_FALSE(At<AudioSource>("Canvas")->isPlaying()) << "the tap has faded";
  }
  ShopController& Controller() { return *At<ShopController>(kShop); }
  // Every key of `keys` reads `value`.
  static std::string KeysNotAt(const std::vector<std::string>& keys, int value) {
    // An empty result means every key matched; otherwise the failure prints entries such as
    // "Levels03=0". A key never written reads 0, so comparing with 0 also accepts missing keys.
    std::string wrong;
    for (const std::string& key : keys)
      if (Prefs::GetInt(key, 0) != value) wrong += key + "=" + std::to_string(Prefs::GetInt(key, 0)) + " ";
    return wrong;
  }
  void ExpectFinishedWith(const std::string& message) {
    EXPECT_TRUE(At<AudioSource>("Canvas")->isPlaying()) << "the jingle";
    Settle();
    EXPECT_FALSE(Shown(kShop)) << "the shop closes";
    EXPECT_TRUE(Shown(kCongrats));
    EXPECT_EQ(Label("Canvas/ShopCongrats/Card/Message"), message);
  }
};

TEST_F(Shop, AllLevelsOpensFiveLevelsOfBothModesAndNothingElse) {
  Open();
  Controller().UnlockAllLevelsResult();
  EXPECT_EQ(KeysNotAt(LevelKeys(5), 1), "");
  EXPECT_EQ(Prefs::GetInt("Levels05", 0), 0) << "only NoOfLevels levels";
  EXPECT_EQ(KeysNotAt(GunKeys(7, 3), 0), "");
  EXPECT_EQ(DataManager::instance->Noads, 0);
  ExpectFinishedWith(Controller().all_levels_st);
}

TEST_F(Shop, AllGunsOpensSevenGunsWithThreeSkinsEach) {
  Open();
  Controller().UnlockAllGunsResult();
  EXPECT_EQ(KeysNotAt(GunKeys(7, 3), 1), "");
  // One past each end: the eighth gun and the fourth skin of the first gun stay shut.
  EXPECT_EQ(Prefs::GetInt("Guns7", 0), 0);
  EXPECT_EQ(Prefs::GetInt("Material03", 0), 0);
  EXPECT_EQ(KeysNotAt(LevelKeys(5), 0), "");
  ExpectFinishedWith(Controller().all_guns_st);
}

TEST_F(Shop, EverythingOpensLevelsGunsAndSkinsAndSetsNoAdsButNotTheAdSwitches) {
  Open();
  Controller().UnLockAllGameResult();
  EXPECT_EQ(KeysNotAt(LevelKeys(5), 1), "");
  EXPECT_EQ(KeysNotAt(GunKeys(7, 3), 1), "");
  EXPECT_EQ(DataManager::instance->Noads, 1);
  EXPECT_EQ(Prefs::GetInt("NoAds", 0), 1);
  // -1 is the fallback, so both keys are still unwritten.
  EXPECT_EQ(Prefs::GetInt("NO_GAME_ADS", -1), -1);
  EXPECT_EQ(Prefs::GetInt("RemoveAds", -1), -1);
  ExpectFinishedWith(Controller().allGame_st);
}

TEST_F(Shop, KeysAlreadySetAreLeftAsTheyAre) {
  Open({.before_start = [] {
    // None of these values is 1, so an unlock that wrote without looking would change them.
    Prefs::SetInt("Levels12", 7);
    Prefs::SetInt("Material21", -1);
    Prefs::SetInt("NoAds", 3);
  }});
  Controller().UnLockAllGameResult();
  EXPECT_EQ(Prefs::GetInt("Levels12", 0), 7);
  EXPECT_EQ(Prefs::GetInt("Material21", 0), -1);
  EXPECT_EQ(Prefs::GetInt("NoAds", 0), 3);
}

TEST_F(Shop, WithNoGunsTheGunsResultOpensNothingButStillCongratulates) {
  Open();
  Controller().NoOfGuns = 0;
  Controller().UnlockAllGunsResult();
  EXPECT_EQ(KeysNotAt(GunKeys(7, 3), 0), "");
  ExpectFinishedWith(Controller().all_guns_st);
}

TEST_F(Shop, AResultArrivingAfterTheShopClosedLeavesItClosed) {
  Open();
  // Closing the shop first shows that the result closes it only if it is open: a plain toggle
  // would bring it back.
  At<Button>("Canvas/Shop/Card/Close")->Click();
  Settle();
  ASSERT_FALSE(Shown(kShop));
  Controller().UnlockAllLevelsResult();
  ExpectFinishedWith(Controller().all_levels_st);
  EXPECT_EQ(KeysNotAt(LevelKeys(5), 1), "");
}

// Each offer bought through the store, as its button starts it, for each outcome.
struct PurchaseCase {
  const char* name;
  const char* outcome;
  const char* offer;
  bool opened;
  const char* status;
};

// GoogleTest finds this overload and prints the case name in place of the raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class Purchase : public MenuTestWithParam<PurchaseCase> {};

TEST_P(Purchase, OpensWhatWasBoughtOnlyWhenItCompletes) {
  const PurchaseCase& c = GetParam();
  game_options = [&c](engine::RunOptions& o) { o.store = {{"outcome", c.outcome}, {"latency", "0.5"}}; };
  Start();
  At<Button>("Canvas/Right/Shop")->Click();
  Settle();
  At<Button>(std::string("Canvas/Shop/Card/") + c.offer + "/Buy")->Click();
  // Outlasts the 0.5 latency and the panels' slides, for which Settle allows 0.6.
  game().RunFor(1.5);
  // One key stands for the whole offer. Everything includes the levels, so Levels13 serves for it
  // as well as for AllLevels.
  const std::string key = std::string(c.offer) == "AllGuns" ? "Guns3" : "Levels13";
  EXPECT_EQ(Prefs::GetInt(key, 0), c.opened ? 1 : 0);
  // && binds before ?:, so 1 is expected only when Everything was bought and completed.
  EXPECT_EQ(DataManager::instance->Noads, std::string(c.offer) == "Everything" && c.opened ? 1 : 0);
  EXPECT_EQ(Shown(kShop), !c.opened) << "a purchase that did not complete leaves the shop open";
  EXPECT_EQ(Shown(kCongrats), c.opened);
  EXPECT_EQ(Label("Canvas/Shop/Card/Status"), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Purchase,
    ::testing::Values(PurchaseCase{"EverythingApproved", "approve", "Everything", true, ""},
                      PurchaseCase{"LevelsApproved", "approve", "AllLevels", true, ""},
                      PurchaseCase{"GunsApproved", "approve", "AllGuns", true, ""},
                      PurchaseCase{"LevelsCancelled", "cancel", "AllLevels", false, "PURCHASE CANCELLED"},
                      PurchaseCase{"GunsFailed", "fail", "AllGuns", false, "PURCHASE FAILED: PAYMENT DECLINED"},
                      PurchaseCase{"EverythingFailed", "fail", "Everything", false,
                                   "PURCHASE FAILED: PAYMENT DECLINED"}),
    testing_support::ByName());

}  // namespace
}  // namespace menu_tests
