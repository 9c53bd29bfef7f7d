// The skin row of the gun screen: picking, buying with gold, and the skins
// the screen offers matching the ones the player's weapons wear.
#include <gmock/gmock.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "game/menus/gun_screen.h"
#include "platform/application.h"
#include "platform/format.h"
#include "platform/rendering.h"
#include "support/case_names.h"

namespace menus_tests {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// One flag per skin, in the order of the row. activeSelf reads each object's own switch, so a
// hidden or sliding parent panel does not change the answer.
std::vector<bool> Highlights(const GunSelectionController& s) {
  std::vector<bool> on;
  for (const Handle<GameObject>& h : s.SkinsHighligher) on.push_back(h->activeSelf());
  return on;
}

// True means the lock is showing, so a skin the player owns reads false. The flag belongs to the
// image's object, not to the image component.
std::vector<bool> Locks(const GunSelectionController& s) {
  std::vector<bool> on;
  for (const Handle<Image>& lock : s.Lockimg) on.push_back(lock->gameObject().activeSelf());
  return on;
}

// One name for each part of the gun, so matching with Each catches a single part left in another
// skin.
std::vector<std::string> WornBy(const GunMaterials& gun) {
  std::vector<std::string> worn;
  for (const Handle<Renderer>& r : gun._skinnedmeshrenderer) worn.push_back(r->sharedMaterial()->name());
  return worn;
}

// Only the gun itself is stored as owned. The standard skin's ownership has to be filled in by the
// screen, while the other two keep their locks and prices.
TEST(SkinsOfANewlyOwnedGun, StartWithTheStandardSkinOwnedAndTheOthersPricedAndLocked) {
  GunScreen gun({{"Guns1", 1}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  // Skin ownership keys join the gun index and the skin index: Material10 is gun 1, skin 0.
  EXPECT_EQ(Prefs::GetInt("Material10", -1), 1);
  EXPECT_THAT(Locks(s), ElementsAre(false, true, true));
  EXPECT_FALSE(s.PriceBg[0]->activeSelf());
  EXPECT_EQ(GunScreen::TextOf(s.Pricetxt[1]), "150");
  EXPECT_EQ(GunScreen::TextOf(s.Pricetxt[2]), "400");
  EXPECT_THAT(Highlights(s), ElementsAre(true, false, false));
  EXPECT_THAT(WornBy(s._gunMaterials[1]), Each(std::string("Hornet SMG Standard")));
}

// Picking and owning are separate: the choice is stored under the gun's own key and worn at once
// even while locked, and only the button offered changes. Picking the owned skin 0 brings Select
// back.
TEST(PickingASkin, ALockedSkinIsStoredAndPreviewedWithBuySkinInPlaceOfSelect) {
  GunScreen gun({{"Guns1", 1}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  gun.Tap("Canvas/Skins/Skin2");
  EXPECT_EQ(Prefs::GetInt("MaterialNuber1", -1), 2);
  EXPECT_EQ(s.GunMaterialNumber, 2);
  EXPECT_FALSE(GunScreen::Shown(s.Select));
  EXPECT_TRUE(GunScreen::Shown(s.BuySkinBtn));
  EXPECT_THAT(Highlights(s), ElementsAre(false, false, true));
  EXPECT_THAT(WornBy(s._gunMaterials[1]), Each(std::string("Hornet SMG Arctic Night")));
  gun.Tap("Canvas/Skins/Skin0");
  EXPECT_EQ(Prefs::GetInt("MaterialNuber1", -1), 0);
  EXPECT_TRUE(GunScreen::Shown(s.Select));
  EXPECT_FALSE(GunScreen::Shown(s.BuySkinBtn));
}

// Nothing is tapped or previewed here. The stored values alone open gun 4, choose skin 1 and mark
// it owned through Material41, so the first drawing must already dress the gun and leave just the
// third lock.
TEST(PickingASkin, TheStoredSkinDressesTheGunWhenItIsDrawn) {
  GunScreen gun({{"Guns4", 1}, {"GunNumber", 4}, {"MaterialNuber4", 1}, {"Material41", 1}});
  GunSelectionController& s = gun.screen();
  EXPECT_THAT(WornBy(s._gunMaterials[4]), Each(std::string("Rhino LMG Desert Tiger")));
  EXPECT_THAT(Highlights(s), ElementsAre(false, true, false));
  EXPECT_THAT(Locks(s), ElementsAre(false, false, true));
}

struct SkinPurchaseCase {
  const char* name;
  friend void PrintTo(const SkinPurchaseCase& c, std::ostream* os) { *os << c.name; }
  int gold;
  bool bought;
};

class SkinPurchases : public ::testing::TestWithParam<SkinPurchaseCase> {};

// Skin 2 costs 400 and the limit is inclusive: 400 leaves 0, 1000 leaves 600, and 399 stays as it
// is. The connection is required because the buy button checks it before it opens either panel.
TEST_P(SkinPurchases, TakesTheGoldOnceWhenTheBalanceCoversIt) {
  if (Application::internetReachability() == NetworkReachability::NotReachable)
    GTEST_SKIP() << "this machine reports no network";
  const SkinPurchaseCase& c = GetParam();
  GunScreen gun({{"Guns1", 1}, {"Gold", c.gold}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  // Picks the locked skin without charging for it. The purchase acts on this choice, so it has to
  // come before the tap on the buy button.
  s.material_selection(2);
  gun.Tap("Canvas/BuySkin");
  gun.Settle();
  EXPECT_EQ(GunScreen::PanelOpen(s._DoYouWantToBuyCurrentSkin), c.bought);
  EXPECT_EQ(GunScreen::PanelOpen(s._nothaveenoughGold), !c.bought);
  // Only a balance that covers the price opens the confirmation, so the short case has no accept
  // button to press.
  if (c.bought) gun.Tap("Canvas/SkinConfirmation/Card/Confirm");
  gun.Settle();
  EXPECT_EQ(gun.store().Gold, c.bought ? c.gold - 400 : c.gold);
  EXPECT_EQ(Prefs::GetInt("Material12", 0), c.bought ? 1 : 0);
  EXPECT_EQ(GunScreen::Shown(s.Select), c.bought);
  EXPECT_EQ(GunScreen::Shown(s.BuySkinBtn), !c.bought);
  EXPECT_EQ(s.Lockimg[2]->gameObject().activeSelf(), !c.bought);
  EXPECT_EQ(s.PriceBg[2]->activeSelf(), !c.bought);
  EXPECT_EQ(GunScreen::PanelOpen(s._CongretsPanel), c.bought);
  EXPECT_FALSE(GunScreen::PanelOpen(s._DoYouWantToBuyCurrentSkin));
  EXPECT_EQ(GunScreen::TextOf(s.Goldtxt), Format::Str(gun.store().Gold));
}

INSTANTIATE_TEST_SUITE_P(Balances, SkinPurchases,
                         ::testing::Values(SkinPurchaseCase{"ExactlyThePrice", 400, true},
                                           SkinPurchaseCase{"MoreThanThePrice", 1000, true},
                                           SkinPurchaseCase{"OneShort", 399, false}),
                         testing_support::ByName());

// Skin 1 costs 150, so one charge takes 500 to 350 and a second would leave 200. The third tap
// comes after the panel has had time to close.
TEST(BuyingASkin, ADoubleTapOnTheAcceptButtonChargesOnce) {
  GunScreen gun({{"Guns1", 1}, {"Gold", 500}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  s.material_selection(1);
  // Opens the confirmation directly, past the buy button and its connection check, so this test
  // also runs on a machine without a network.
  s._DoYouWantToBuyCurrentSkin->GetComponent<PopupPanel>()->Toggle();
  gun.Settle();
  gun.Tap("Canvas/SkinConfirmation/Card/Confirm");
  gun.Tap("Canvas/SkinConfirmation/Card/Confirm");
  gun.Settle();
  gun.Tap("Canvas/SkinConfirmation/Card/Confirm");
  EXPECT_EQ(gun.store().Gold, 350);
  EXPECT_EQ(Prefs::GetInt("Gold", -1), 350);
  EXPECT_EQ(Prefs::GetInt("Material11", 0), 1);
}

// Goes straight to the accept step with 100 gold against a price of 150. The step must check the
// balance itself, leave the skin unowned and keep the buy button in place.
TEST(BuyingASkin, AnAcceptThatNoLongerFitsTheBalanceChargesNothing) {
  GunScreen gun({{"Guns1", 1}, {"Gold", 100}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  s.material_selection(1);
  s.MaterialBuyBtn();
  EXPECT_EQ(gun.store().Gold, 100);
  EXPECT_EQ(Prefs::GetInt("Material11", 0), 0);
  EXPECT_TRUE(GunScreen::Shown(s.BuySkinBtn));
}

TEST(BuyingASkin, OfflineTheConnectionNoticeOpensWithTwoAlertsAndNoConfirmation) {
  // 1000 gold would cover the skin, so the missing connection is the only thing that can stop this
  // purchase.
  GunScreen gun({{"Guns1", 1}, {"Gold", 1000}});
  GunSelectionController& s = gun.screen();
  s.PreviewWeapons(1);
  s.material_selection(1);
  gun.Offline(true);
  const auto& sounding = s._audiosource->engineState().one_shots;
  // Takes the count as a number, because the name above it is a reference to the live list and
  // changes as sounds start.
  const std::size_t before = sounding.size();
  s.SkinBuyBtn();
  // Counted right after the call, before Settle lets game time pass.
  EXPECT_EQ(sounding.size(), before + 2) << "the screen's check and the skin row each play the alert";
  gun.Settle();
  EXPECT_TRUE(GunScreen::PanelOpen(s.InternetConnectivityPanel));
  EXPECT_FALSE(GunScreen::PanelOpen(s._DoYouWantToBuyCurrentSkin));
  EXPECT_EQ(gun.store().Gold, 1000);
}

// The player carries each owned gun in its chosen skin: the skin list and the
// parts that wear it on this screen are the ones the player's weapons have.
TEST(SkinsOnTheGunScreen, AreTheSkinsThePlayersWeaponsWear) {
  GunScreen gun;
  const GunSelectionController& s = gun.screen();
  // The path is joined to the macro as adjacent string literals, so SALVO_SOURCE_DIR must be
  // defined as a quoted string.
  std::ifstream file(SALVO_SOURCE_DIR "/content/templates/player/Player.json");
  const nlohmann::json player = nlohmann::json::parse(file);
  const nlohmann::json* renders = nullptr;
  // A std::function, because the lambda has to call itself by name to walk the children. The
  // pointer it sets refers into the parsed document, which must stay alive for the rest of the
  // test.
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& o) {
    if (o.contains("components"))
      for (const auto& c : o["components"])
        if (c["type"] == "FpsControllerVarnok") renders = &c["_gunrender"];
    if (o.contains("children"))
      for (const auto& child : o["children"]) find(child);
  };
  find(player);
  // Has to be an ASSERT: the loop below dereferences the pointer, so the test cannot go on if no
  // object carries the component.
  ASSERT_NE(renders, nullptr);
  ASSERT_EQ(s._gunMaterials.size(), s._gunsdescription.size());
  // The same index addresses the gun on this screen and in the player's list, so both must keep
  // the guns in the same order. Skins and parts are compared as ordered lists too, so a swapped
  // pair fails.
  for (std::size_t g = 0; g < s._gunMaterials.size(); ++g) {
    const GunMaterials& skins = s._gunMaterials[g];
    const nlohmann::json& worn = (*renders)[g];
    std::vector<std::string> screen_skins, player_skins;
    for (const Material* m : skins._GunMaterial) screen_skins.push_back(m->name());
    for (const auto& m : worn["_GunMaterial"]) player_skins.push_back(m);
    EXPECT_EQ(screen_skins, player_skins) << "gun " << g;
    std::vector<std::string> screen_parts, player_parts;
    for (const Handle<Renderer>& r : skins._skinnedmeshrenderer) {
      const Transform& t = r->transform();
      // A part is named by its parent and itself, which tells apart parts of the same name under
      // different parents.
      screen_parts.push_back(t.parent()->gameObject().name() + "/" + r->gameObject().name());
    }
    for (const auto& p : worn["_skinnedmeshrenderer"]) {
      const std::string path = p;
      const std::size_t last = path.rfind('/');
      // Keeps the last two steps of the path: in "A/B/C" the last slash is at 3, the search from 2
      // finds the one at 1, and the text from 2 on is "B/C". With a single slash the search finds
      // nothing, and npos + 1 wraps to 0, which keeps the whole path.
      player_parts.push_back(path.substr(path.rfind('/', last - 1) + 1));
    }
    EXPECT_EQ(screen_parts, player_parts) << "gun " << g;
    EXPECT_THAT(skins.price, ElementsAre(0, 150, 400)) << "gun " << g;
  }
}

}  // namespace
}  // namespace menus_tests
